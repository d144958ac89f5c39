// gomoku's whole run on the headless backend: the input chooses the time of
// day that seeds the program, then actions played at the program's input
// reads: keys, pointer moves, buttons and clicks, Scroll Lock, the close
// button and new random states. Before every action, and at the end, the
// engine must be in step and the cursor on the board; the run must end with
// the program waiting for input or ended with exit code 0, on the text
// screen unless the window was closed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_bytes.h"
#include "fuzz_checks.h"
#include "gomoku_fuzz_input.h"
#include "milestones.h"
#include "graphic/board_geometry.h"
#include "graphic/end_screens.h"
#include "graphic/front_end_state.h"
#include "graphic/panel_texts.h"
#include "program_harness.h"
#include "platform/headless.h"
#include "platform/interrupts.h"
#include "platform/screen.h"

using namespace gomoku::platform;
using namespace gomoku::graphic;

namespace {

// Once this many reads pass with keys still queued, the program is not
// taking them and the next action goes ahead anyway.
constexpr long readsBeforeGivingUpOnQueue = 2000;
// After the last action the run ends once the program has waited this long:
// a waiting screen may ignore input still queued (the boss screen ignores
// the pointer), so the backend's own idle limit need not come.
constexpr double quietAfterLastAction_s = 10.0;
// Reads that wait on the clock come a few hundred per virtual second, so
// this many since the last action is a loop that polls without pausing.
constexpr long readsAfterLastActionLimit = 1000000;
constexpr int hundredthsPerDay = 8640000;

const std::string namedKeys[] = {
    "8", "2", "4", "6", "7", "9", "1", "3", "5", "\r", " ", "A", "a", "B", "b", "Q", "q",
    "Y", "y", "N", "n", "\x1b", ExtendedKey(72), ExtendedKey(80), ExtendedKey(75),
    ExtendedKey(77), ExtendedKey(71), ExtendedKey(73), ExtendedKey(79), ExtendedKey(81),
};
constexpr int namedKeyCount = static_cast<int>(std::size(namedKeys));

enum Milestone : uint8_t {
  HumanWon,
  ProgramWon,
  Tie,
  PromptYes,
  PromptNo,
  BossScreen,
  BackFromBoss,
  Credits,
  ClickPlacedStone,
  CyrillicNPlaysOn,
  milestoneCount
};
constexpr std::string_view milestoneNames[milestoneCount] = {
    "human-won",   "program-won",    "tie",     "prompt-yes",         "prompt-no",
    "boss-screen", "back-from-boss", "credits", "click-placed-stone", "cyrillic-n-plays-on"};
// Where the credits screen prints its first line.
constexpr int creditsRow = 11;
constexpr int creditsColumn = 21;

struct Run {
  FuzzBytes bytes;
  int actions = 0;
  // Set by each action for the next: how many reads that may act to let
  // pass, and whether any read may act or only one after a wait.
  int pause = 0;
  bool atAnyRead = false;
  int readsThatMayAct = 0;
  long readsSinceAction = 0;
  double lastRead_s = 0;
  double lastAction_s = 0;
  bool closePressed = false;
  // No action is left: the run ends once the program has been quiet a while.
  bool finished = false;
  // What the program showed at the last read that could act, and what the
  // action there did, for the milestones.
  bool promptShown = false;
  bool bossShown = false;
  bool scrollLockOn = false;
  bool answeredNInCyrillic = false;
  Cell clickedEmptyCell{0, 0};
  uint32_t reached = 0;
};
Run run{{nullptr, 0}};

void Reach(Milestone milestone) { run.reached |= 1u << milestone; }

bool TextIs(int row, int column, std::string_view text) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    const uint8_t shown = HeadlessTextCell(row, column + static_cast<int>(at)).character;
    if (shown != static_cast<uint8_t>(text[at])) return false;
  }
  return true;
}

// At each read that may act, the program waits for input.
void NoteProgress() {
  const bool prompt = PromptShowing();
  const bool boss = BossScreenShowing();
  if (boss) Reach(BossScreen);
  if (run.bossShown && !boss) Reach(BackFromBoss);
  if (prompt && TextIs(messageRow, 2, drawMessage)) Reach(Tie);
  // The credits screen clears the prompt too, but only a new game the board.
  if (run.promptShown && !prompt && !IsGameOver(gameState)) {
    Reach(PromptYes);
    if (run.answeredNInCyrillic) Reach(CyrillicNPlaysOn);
  }
  if (IsOnBoard(run.clickedEmptyCell) && OwnerOf(gameState, run.clickedEmptyCell) != Side::None)
    Reach(ClickPlacedStone);
  run.promptShown = prompt;
  run.bossShown = boss;
  run.answeredNInCyrillic = false;
  run.clickedEmptyCell = Cell{0, 0};
}

// The credits' wait: the way out through the credits screen, which the
// prompt's refusal takes when it was the last wait.
void NoteCredits() {
  if (!TextIs(creditsRow, creditsColumn, creditLines[0])) return;
  Reach(Credits);
  if (run.promptShown) Reach(PromptNo);
}

void NoteKey(std::string_view key) {
  run.answeredNInCyrillic = run.promptShown && run.scrollLockOn && (key == "n" || key == "N");
}

Cell CellFromBytes(FuzzBytes& bytes) {
  const int column = 1 + NextChoice(bytes, boardSize);
  const int row = 1 + NextChoice(bytes, boardSize);
  return Cell{static_cast<int16_t>(column), static_cast<int16_t>(row)};
}

PixelPoint PixelFromBytes(FuzzBytes& bytes) {
  const int x = NextByte(bytes) * (screenWidth_px - 1) / 255;
  const int y = NextByte(bytes) * (screenHeight_px - 1) / 255;
  return PixelPoint{static_cast<int16_t>(x), static_cast<int16_t>(y)};
}

// One button state of the three that press something: left, right, both.
int PressFromBytes(FuzzBytes& bytes) { return 1 + NextChoice(bytes, 3); }

void PlayAction(FuzzBytes& bytes) {
  const uint8_t action = NextByte(bytes);
  run.pause = (action >> actionPauseShift) & actionPauseMask;
  run.atAnyRead = (action & actionAtAnyReadBit) != 0;
  switch (static_cast<ActionKind>(action & actionKindMask)) {
    case ActionKind::CharacterKey: {
      const std::string key(1, static_cast<char>(NextByte(bytes)));
      HeadlessPushKey(key);
      NoteKey(key);
      break;
    }
    case ActionKind::KeyWithoutCharacter:
      HeadlessPushKey(ExtendedKey(NextByte(bytes)));
      break;
    case ActionKind::NamedKey: {
      const std::string& key = namedKeys[NextChoice(bytes, namedKeyCount)];
      HeadlessPushKey(key);
      NoteKey(key);
      break;
    }
    case ActionKind::TypedAhead: {
      std::string characters(1 + NextChoice(bytes, 8), '\0');
      for (char& character : characters) character = static_cast<char>(NextByte(bytes));
      HeadlessTypeText(characters);
      break;
    }
    case ActionKind::PointerToCell: {
      const Cell cell = CellFromBytes(bytes);
      const PixelPoint point = CellCentre(cell.column, cell.row);
      HeadlessMovePointer(point.x, point.y);
      break;
    }
    case ActionKind::PointerToPixel: {
      const PixelPoint point = PixelFromBytes(bytes);
      HeadlessMovePointer(point.x, point.y);
      break;
    }
    case ActionKind::SetButtons:
      HeadlessSetButtons(NextChoice(bytes, 4));
      break;
    case ActionKind::ClickOnCell: {
      const Cell cell = CellFromBytes(bytes);
      const PixelPoint point = CellCentre(cell.column, cell.row);
      const int press = PressFromBytes(bytes);
      HeadlessClick(point.x, point.y, press);
      if (press == 1 && !run.promptShown && !run.bossShown && OwnerOf(gameState, cell) == Side::None)
        run.clickedEmptyCell = cell;
      break;
    }
    case ActionKind::ClickOnPixel: {
      const PixelPoint point = PixelFromBytes(bytes);
      HeadlessClick(point.x, point.y, PressFromBytes(bytes));
      break;
    }
    case ActionKind::ScrollLock:
      run.scrollLockOn = NextChoice(bytes, 2) == 1;
      HeadlessSetScrollLock(run.scrollLockOn);
      break;
    case ActionKind::CloseButton:
      HeadlessPressCloseButton();
      run.closePressed = true;
      break;
    case ActionKind::NewRandomState:
      randomSource.state = Next24Bits(bytes) & lcg24Mask;
      break;
    default:
      break;
  }
}

void RequireInStep() {
  RequireEngineInStep(gameState);
  RequireCursorOnBoard(Cell{cursorColumn, cursorRow});
}

// The next action comes once the keys already typed are read, normally at a
// read after the program waited on the clock, that is once it sits waiting
// for input: reads while it works (the flush of keys typed ahead) would
// swallow every key. An action may ask for any read instead, to land in the
// middle of the work.
void OnInputRead(InputRead where) {
  // Nothing reads the log here; left alone it grows with every poll.
  HeadlessClearInterruptLog();
  Require(++run.readsSinceAction < readsAfterLastActionLimit,
          "the program waits on the clock between its reads");
  if (where == InputRead::WaitSecondsOrKey) NoteCredits();
  const double now_s = HeadlessElapsedSeconds();
  const bool waited = now_s > run.lastRead_s;
  run.lastRead_s = now_s;
  if (run.finished) {
    if (now_s - run.lastAction_s > quietAfterLastAction_s) {
      throw HeadlessScriptExhausted{now_s - run.lastAction_s};
    }
    return;
  }
  const bool keysQueued = !HeadlessQueuedKeys().empty();
  if (keysQueued && run.readsSinceAction < readsBeforeGivingUpOnQueue) return;
  if (!run.atAnyRead && !waited) return;
  if (++run.readsThatMayAct <= run.pause) return;
  NoteProgress();
  // Asked only here, where an action may come, so that the generator's
  // player chooses it from what the program shows while it waits.
  if (run.actions >= maxActions || !BytesLeft(run.bytes)) {
    run.finished = true;
    return;
  }
  RequireInStep();
  PlayAction(run.bytes);
  ++run.actions;
  run.readsSinceAction = 0;
  run.readsThatMayAct = 0;
  run.lastAction_s = now_s;
}

double TimeOfDayFromBytes(FuzzBytes& bytes) {
  return (Next24Bits(bytes) % hundredthsPerDay) / 100.0;
}

}  // namespace

bool PromptShowing() { return TextIs(promptRow, 1, newGamePrompt); }

bool BossScreenShowing() {
  for (int colour = 0; colour < colourCount; ++colour)
    if (HeadlessPaletteEntry(colour) != 0) return false;
  return true;
}

std::vector<std::string_view> MilestoneNames() { return NamesOfBits(milestoneNames, ~0u); }
std::vector<std::string_view> MilestonesReached() {
  return NamesOfBits(milestoneNames, run.reached);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  run = Run{{data, size}};
  ResetEdition(TimeOfDayFromBytes(run.bytes));
  HeadlessSetInputHook(OnInputRead);
  const RunOutcome outcome = RunProgram();
  RequireInStep();
  if (resultCounters.humanWins > 0) Reach(HumanWon);
  if (resultCounters.programWins > 0) Reach(ProgramWon);
  if (outcome.ending == Ending::ProgramEnded) {
    Require(outcome.exitCode == 0, "the program ends with exit code 0");
    Require(run.closePressed || HeadlessVideoMode() == textVideoMode,
            "the program ends on the text screen");
  }
  return 0;
}
