/*
 * Runs the window game as an endless cycle: wait for a key or click, turn a click into the key it
 * stands for, then act on that key. The steps pass data through shared front-end variables: the
 * input call fills keyString and the baseline values, commandCode is taken from keyString, and
 * HandleKey reads both. Human and computer turns change gameState, then note, record, draw and
 * announce the stone. RunMainLoop has no exit of its own, so the program ends only inside
 * something it calls.
 */
#include "graphic/main_loop.h"

#include <span>
#include <string>

#include "engine/stone_words.h"
#include "graphic/announcements.h"
#include "graphic/board_drawing.h"
#include "graphic/board_geometry.h"
#include "graphic/colours.h"
#include "graphic/end_screens.h"
#include "graphic/front_end_state.h"
#include "graphic/game_steps.h"
#include "graphic/key_commands.h"
#include "graphic/kurs/kurs.h"
#include "level/computer_player.h"
#include "platform/screen.h"
#include "record/game_recorder.h"

namespace gomoku::graphic {

using namespace engine;
using namespace platform;

namespace {

constexpr int16_t mainCursorHeight = cellHeight - 4;
constexpr double thinkingPause_s = 0.001;
// Comes to 0x40F: button presses end the wait, while releases and pointer movement do not.
constexpr int16_t mainLoopOptions = KURS::AcceptKey | KURS::AcceptExtendedKey |
                                    KURS::AcceptLeftDown | KURS::AcceptRightDown |
                                    KURS::UpperCaseKeys;

// Takes the first step whose code matches and may leave the cursor off the board; HandleKey wraps
// it afterwards. Without a match nothing moves.
void MoveCursor(const std::span<const CursorStep> steps) {
  for (const CursorStep& step : steps) {
    if (step.code == commandCode) {
      cursorColumn = static_cast<int16_t>(cursorColumn + step.columnStep);
      cursorRow = static_cast<int16_t>(cursorRow + step.rowStep);
      return;
    }
  }
}

// A step over the edge lands on the opposite side: 0 becomes boardSize and boardSize + 1 becomes
// 1. This is no modulo, so a larger overshoot also lands on the edge cell.
int16_t Wrapped(int16_t coordinate) {
  if (coordinate < 1) return boardSize;
  if (coordinate > boardSize) return 1;
  return coordinate;
}

// The computer plays both sides until a win or a draw. PlayProgramTurn has already gone through
// AskNewGame when it returns either, so the loop must stop there or it would play on into the next
// game.
void Autoplay() {
  record::RecordAutoplay();
  BeginStoneSummary();
  for (;;) {
    const TurnResult result = PlayProgramTurn(level::Pace::Autoplay);
    if (result == TurnResult::Won || result == TurnResult::Draw) break;
  }
  EndStoneSummary();
}

// Turns the click just returned into the key it stands for.
void TranslateClick() {
  WaitForButtonRelease(1, 1, baselineButtons);
  // Stays in place when both buttons were down or the click hit no cell. A single character sends
  // HandleKey to its ordinary-key branch.
  keyString.assign(1, noCommand);
  if (baselineButtons == KURS::RightButton) keyString.assign(1, static_cast<char>(bossCode));
  if (baselineButtons == KURS::LeftButton) {
    if (const auto cell = PointerToCell(baselinePointerX, baselinePointerY)) {
      cursorColumn = cell->column;
      cursorRow = cell->row;
      keyString.assign(1, static_cast<char>(enterCode));
    }
  }
}

}  // namespace

void StartGraphicsEdition() {
  // The board geometry is fixed at compile time (board_geometry.h).
  if (computerPlayer.Level() > 0) SetWindowTitle(computerPlayer.Name(programName));
  SetGraphicsScreen();
  randomSource = SeededLcg24(SecondsSinceMidnight());
  KURS::pointerDriverPresent = -1;
  BeginGame();
  RunMainLoop();
}

void RunMainLoop() {
  for (;;) {
    if (openingDue) {
      // Cleared before the turn, so a request raised while the turn runs is kept for the next
      // pass.
      openingDue = false;
      PlayProgramTurn(level::Pace::Answer);
    }
    FlushKeyboard();
    const PixelPoint centre = CellCentre(cursorColumn, cursorRow);
    AwaitCursorInput(centre.x, centre.y, mainCursorHeight, mainLoopOptions, baselineButtons, baselinePointerY,
                     baselinePointerX, keyString);
    if (baselineButtons != 0) TranslateClick();
    // The last byte is the character itself or an extended key's scan code; the cast keeps codes
    // above 127 positive.
    commandCode = keyString.empty() ? 0 : static_cast<uint8_t>(keyString.back());
    HandleKey();
  }
}

void HandleKey() {
  // Two bytes mean an extended key. The split matters because scan codes overlap characters: 72 is
  // the up arrow here but H in the other branch.
  if (keyString.size() == 2) {
    MoveCursor(extendedKeySteps);
    if (commandCode == hintScanCode) ShowHint();
  } else {
    MoveCursor(digitKeySteps);
    switch (commandCode) {
      case enterCode:
      case spaceCode:
        HumanMoveAndAnswer();
        break;
      case autoplayCode:
        Autoplay();
        break;
      case bossCode:
        ShowBossScreen();
        break;
      case backspaceCode:
      case deleteCharacterCode:
        TakeBackAndShow();
        break;
      case hintCode:
        ShowHint();
        break;
      case quitCode:
        CreditsAndExit();
      default:
        break;
    }
  }
  cursorColumn = Wrapped(cursorColumn);
  cursorRow = Wrapped(cursorRow);
}

void HumanMoveAndAnswer() {
  const Cell cell{cursorColumn, cursorRow};
  // Side and win flags are read before HumanTurn, which changes gameState.
  const Side side = gameState.sideToMove;
  const WinFlags before = WinFlagsOf(gameState);
  const TurnResult result = HumanTurn(gameState, cell);
  if (result == TurnResult::Placed || result == TurnResult::Won) {
    NotePlayedStone(playedStones, gameState, cell, before, PlacedBy::Player);
    record::RecordGameStone(side, cell);
  }
  switch (result) {
    case TurnResult::Placed:
      ShowPlacedStone(gameState, cell);
      AnnounceStone(cell);
      PlayProgramTurn(level::Pace::Answer);
      break;
    case TurnResult::Won:
      record::RecordGameEnd(record::ResultOf(gameState));
      ShowPlacedStone(gameState, cell);
      AnnounceStone(cell);
      ++resultCounters.humanWins;
      ShowResultMessage(humanWonMessage, humanWonColour);
      AskNewGame();
      break;
    case TurnResult::Refused:  // an occupied cell: the human is still to move
    case TurnResult::Draw:     // the human's turn never tests for a draw
      break;
  }
}

TurnResult PlayProgramTurn(level::Pace pace) {
  const Side side = gameState.sideToMove;
  // Above level 0 the computer thinks long enough to be seen: what is drawn
  // is shown first, and the page gets its turn (the keys typed meanwhile
  // wait in the queue, read no sooner than at level 0).
  if (computerPlayer.Level() > 0) SleepSeconds(thinkingPause_s);
  const WinFlags before = WinFlagsOf(gameState);
  const ProgramMove move = computerPlayer.Turn(gameState, randomSource, pace);
  // A draw places no stone, so this path returns before move.cell is used.
  if (move.result == TurnResult::Draw) {
    record::RecordGameEnd(record::RecordedResult::Draw);
    ShowResultMessage(drawMessage, drawColour);
    AskNewGame();
    return move.result;
  }
  NotePlayedStone(playedStones, gameState, move.cell, before, PlacedBy::Computer);
  record::RecordGameStone(side, move.cell);
  if (move.result == TurnResult::Won) record::RecordGameEnd(record::ResultOf(gameState));
  cursorColumn = move.cell.column;
  cursorRow = move.cell.row;
  ShowPlacedStone(gameState, move.cell);
  AnnounceStone(move.cell);
  if (move.result == TurnResult::Won) {
    ++resultCounters.programWins;
    ShowResultMessage(programWonMessage, programWonColour);
    AskNewGame();
  }
  // Still this turn's result, even if AskNewGame has since begun another game.
  return move.result;
}

void TakeBackAndShow() {
  const TakenBack taken = TakeBackMove(gameState, playedStones);
  if (taken.count == 0) return;
  record::RecordTakeBack(taken.count, gameState.sideToMove);
  ClearBoardArea();
  DrawBoardAndPanel(gameState, resultCounters);
  Announce(WordsForTakenBack(taken).View());
}

void ShowHint() {
  // The computer's stone can leave nothing to win before the draw is said,
  // at the next program turn: then there is no move to hint.
  if (IsGameOver(gameState)) return;
  // A copy of the random source, so that the computer's own moves stay as
  // they would have been.
  Lcg24Random copy = randomSource;
  if (computerPlayer.Level() > 0) SleepSeconds(thinkingPause_s);
  const Cell cell = computerPlayer.ChooseMove(gameState, copy, level::Pace::Answer);
  // The cursor goes to the suggested cell, so Enter plays it.
  cursorColumn = cell.column;
  cursorRow = cell.row;
  Announce(WordsForHint(cell).View());
}

}  // namespace gomoku::graphic
