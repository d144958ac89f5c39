/*
 * Plays a scripted player against the graphics edition within one process. The headless backend
 * calls OnInputRead at the program's input reads, the hook plays the next action once the queue is
 * read empty, and Run turns the exceptions that end a run into a RunOutcome. Script and program
 * state are globals, so a test calls ResetEdition first, then sets its script, observer or
 * position, then runs. The reading functions look at the screen and board as the last run left
 * them.
 */
#include "program_harness.h"

#include <algorithm>
#include <utility>

#include "engine/game_flow.h"
#include "graphic/board_drawing.h"
#include "graphic/board_geometry.h"
#include "graphic/front_end_state.h"
#include "graphic/kurs/kurs.h"
#include "graphic/main_loop.h"
#include "platform/screen.h"

using namespace gomoku::engine;
using namespace gomoku::platform;
using namespace gomoku::KURS;
using namespace gomoku::graphic;

namespace {

// Reads of a kind that found nothing queued since the last action; the next
// action waits for a few, so that a release wait or the second byte of an
// extended key never takes input meant for the main loop.
constexpr int readsBeforeNextAction = 3;
constexpr double idleLimit_s = 3.0;

// next is the index of the first action not yet played; emptyReads counts the reads that action
// has waited through with no key queued.
struct Player {
  std::vector<PlayerAction> actions;
  std::size_t next = 0;
  int emptyReads = 0;
  std::function<void(InputRead)> observer;
};
Player player;

bool BossScreenShowing() {
  for (int colour = 0; colour < colourCount; ++colour) {
    if (HeadlessPaletteEntry(colour) != 0) return false;
  }
  return true;
}

void OnInputRead(InputRead where) {
  // The observer runs before the check for a finished script, so it still sees the reads after the
  // last action.
  if (player.observer) player.observer(where);
  if (player.next >= player.actions.size()) return;
  const PlayerAction& action = player.actions[player.next];
  // The boss screen reads keys and sleeps until one comes.
  const bool wanted = action.onBossScreen
                          ? where == InputRead::ReadKeyNoWait || where == InputRead::WaitSecondsOrKey
                          : where == InputRead::ConsoleInput;
  // A read of another kind, or on the other screen, neither counts nor resets the count.
  if (!wanted || action.onBossScreen != BossScreenShowing()) return;
  if (!HeadlessQueuedKeys().empty()) {
    player.emptyReads = 0;
    return;
  }
  // With a limit of 3, the first two empty reads return here and the third plays the action.
  if (++player.emptyReads < readsBeforeNextAction) return;
  player.emptyReads = 0;
  // Moved on before the action runs, so PlayerIsDone is already true while the last one acts.
  ++player.next;
  action.act();
}

// Only HeadlessProgramEnded brings an exit code; an exhausted script and a body that returns both
// give -1. Other exceptions pass through to the caller.
template <class Body>
RunOutcome Run(Body body) {
  try {
    body();
  } catch (const HeadlessProgramEnded& end) {
    return RunOutcome{Ending::ProgramEnded, end.exitCode};
  } catch (const HeadlessScriptExhausted&) {
    return RunOutcome{Ending::WaitingForInput, -1};
  }
  return RunOutcome{Ending::WaitingForInput, -1};
}

}  // namespace

PlayerAction Keys(std::string keys) {
  return PlayerAction{[keys] { HeadlessPushKey(keys); }};
}

PlayerAction Click(int x_px, int y_px, int buttons) {
  return PlayerAction{[=] { HeadlessClick(x_px, y_px, buttons); }};
}

PlayerAction BossKeys(std::string keys) {
  PlayerAction action = Keys(std::move(keys));
  action.onBossScreen = true;
  return action;
}

PlayerAction BossClick(int x_px, int y_px, int buttons) {
  PlayerAction action = Click(x_px, y_px, buttons);
  action.onBossScreen = true;
  return action;
}

// Replacing player drops the script and the observer, and computerPlayer goes back to its default,
// so all three are set after this call. The time of day also seeds the random source: two resets
// with the same time start from the same draws.
void ResetEdition(double timeOfDay_s) {
  HeadlessReset(timeOfDay_s);
  HeadlessSetIdleLimit(idleLimit_s);
  HeadlessClearAnnouncements();
  player = Player{};
  HeadlessSetInputHook(OnInputRead);
  gameState = CreateGameState(graphicsEditionRules);
  randomSource = SeededLcg24(timeOfDay_s);
  resultCounters = ResultCounters{0, 0};
  computerPlayer = gomoku::level::ComputerPlayer();
  cursorColumn = centreColumn;
  cursorRow = centreRow;
  baselineButtons = baselinePointerY = baselinePointerX = 0;
  keyString.clear();
  commandCode = 0;
  ForgetPlayedStones(playedStones);
  computerFirst = false;
  openingDue = false;
}

void ScriptPlayer(std::vector<PlayerAction> actions) {
  player.actions = std::move(actions);
  player.next = 0;
  player.emptyReads = 0;
}

void ObserveInput(std::function<void(InputRead)> observer) { player.observer = std::move(observer); }

bool PlayerIsDone() { return player.next >= player.actions.size(); }

// The boss screen waits with the same kind of read, so the palette has to tell the two apart.
bool CreditsWait(InputRead where) { return where == InputRead::WaitSecondsOrKey && !BossScreenShowing(); }

RunOutcome RunProgram() { return Run([] { StartGraphicsEdition(); }); }

RunOutcome RunFromPosition() {
  return Run([] {
    SetGraphicsScreen();
    pointerDriverPresent = -1;
    DrawBoardAndPanel(gameState, resultCounters);
    RunMainLoop();
  });
}

// PlaceStone is given no owner, so the order of the calls has to decide it. The lists fit when
// they are equally long or crosses has one more.
void SetUpPosition(std::initializer_list<Cell> crosses, std::initializer_list<Cell> rings) {
  StartGame(gameState, AggressionFromWins(resultCounters));
  auto cross = crosses.begin();
  auto ring = rings.begin();
  while (cross != crosses.end() || ring != rings.end()) {
    if (cross != crosses.end()) {
      PlaceStone(gameState, cross->column, cross->row);
      ++cross;
    }
    if (ring != rings.end()) {
      PlaceStone(gameState, ring->column, ring->row);
      ++ring;
    }
  }
}

void SetUpSixInARowChance() {
  // Five stones each leave the cross to move, and column 6 is the gap between 3 to 5 and 7 to 8.
  SetUpPosition({{3, 10}, {4, 10}, {5, 10}, {7, 10}, {8, 10}},
                {{1, 1}, {3, 1}, {5, 1}, {7, 1}, {9, 1}});
  cursorColumn = 6;
  cursorRow = 10;
}

std::vector<uint8_t> Picture() {
  const uint8_t* pixels = HeadlessPixels();
  return std::vector<uint8_t>(pixels, pixels + screenWidth_px * screenHeight_px);
}

int StonesOnBoard() {
  int stones = 0;
  for (int column = 1; column <= boardSize; ++column)
    for (int row = 1; row <= boardSize; ++row) stones += gameState.board[column][row] != Side::None;
  return stones;
}

std::vector<int> ColoursInCell(int column, int row) {
  const int left = boardLeft + cellWidth * (column - 1);
  // Rows count upwards while y grows downwards: row boardSize starts at boardTop, row 1 lies
  // boardSize - 1 cells lower.
  const int top = boardTop + cellHeight * (boardSize - row);
  std::vector<int> colours;
  for (int y = top + 1; y < top + cellHeight; ++y)
    for (int x = left + 1; x < left + cellWidth; ++x) {
      const int colour = HeadlessPixel(x, y);
      if (std::find(colours.begin(), colours.end(), colour) == colours.end())
        colours.push_back(colour);
    }
  std::sort(colours.begin(), colours.end());
  return colours;
}

PixelBounds BoundsOfColour(int colour) {
  PixelBounds bounds{-1, -1, -1, -1};
  for (int y = 0; y < screenHeight_px; ++y)
    for (int x = 0; x < screenWidth_px; ++x) {
      if (HeadlessPixel(x, y) != colour) continue;
      // The first match replaces the -1 start, which the minimum would otherwise keep.
      if (bounds.left < 0) bounds = PixelBounds{x, y, x, y};
      bounds.left = std::min(bounds.left, x);
      bounds.right = std::max(bounds.right, x);
      bounds.top = std::min(bounds.top, y);
      bounds.bottom = std::max(bounds.bottom, y);
    }
  return bounds;
}

BlinkDifference Difference(const std::vector<uint8_t>& first, const std::vector<uint8_t>& second) {
  BlinkDifference difference{{-1, -1, -1, -1}, 0, -1};
  for (int y = 0; y < screenHeight_px; ++y)
    for (int x = 0; x < screenWidth_px; ++x) {
      const int at = y * screenWidth_px + x;
      if (first[at] == second[at]) continue;
      PixelBounds& b = difference.bounds;
      if (difference.pixels == 0) {
        b = PixelBounds{x, y, x, y};
        difference.firstColour = first[at];
      }
      // Pixel values are 0 to 255, so once this is -1 no later pixel equals it and it stays -1.
      if (first[at] != difference.firstColour) difference.firstColour = -1;
      b = PixelBounds{std::min(b.left, x), std::min(b.top, y), std::max(b.right, x),
                      std::max(b.bottom, y)};
      ++difference.pixels;
    }
  return difference;
}

std::string TextAt(int row, int column, int length) {
  // Columns count from 1 here and from 0 in substr. A span that runs past the end of the row comes
  // back shorter than length.
  return HeadlessTextRowString(row).substr(column - 1, length);
}

bool TextColourIs(int row, int column, int length, int colour) {
  for (int c = column; c < column + length; ++c) {
    if (HeadlessTextCell(row, c).colour != colour) return false;
  }
  return true;
}
