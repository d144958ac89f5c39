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

#include "fuzz_bytes.h"
#include "fuzz_checks.h"
#include "graphic/board_geometry.h"
#include "graphic/front_end_state.h"
#include "program_harness.h"
#include "platform/headless.h"
#include "platform/interrupts.h"
#include "platform/screen.h"

using namespace gomoku::platform;
using namespace gomoku::graphic;

namespace {

constexpr int maxActions = 400;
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

enum ActionKind : uint8_t {
  CharacterKey,
  KeyWithoutCharacter,
  NamedKey,
  TypedAhead,
  PointerToCell,
  PointerToPixel,
  SetButtons,
  ClickOnCell,
  ClickOnPixel,
  ScrollLock,
  CloseButton,
  NewRandomState,
  kindCount,
  // Kinds from kindCount on do nothing: the program is left alone a while.
};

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
};
Run run{{nullptr, 0}};

PixelPoint CellFromBytes(FuzzBytes& bytes) {
  const int column = 1 + NextChoice(bytes, boardSize);
  const int row = 1 + NextChoice(bytes, boardSize);
  return CellCentre(column, row);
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
  run.pause = (action >> 4) & 7;
  run.atAnyRead = (action & 0x80) != 0;
  switch (action & 0x0F) {
    case CharacterKey: {
      const char character = static_cast<char>(NextByte(bytes));
      HeadlessPushKey(std::string(1, character));
      break;
    }
    case KeyWithoutCharacter:
      HeadlessPushKey(ExtendedKey(NextByte(bytes)));
      break;
    case NamedKey:
      HeadlessPushKey(namedKeys[NextChoice(bytes, namedKeyCount)]);
      break;
    case TypedAhead: {
      std::string characters(1 + NextChoice(bytes, 8), '\0');
      for (char& character : characters) character = static_cast<char>(NextByte(bytes));
      HeadlessTypeText(characters);
      break;
    }
    case PointerToCell: {
      const PixelPoint point = CellFromBytes(bytes);
      HeadlessMovePointer(point.x, point.y);
      break;
    }
    case PointerToPixel: {
      const PixelPoint point = PixelFromBytes(bytes);
      HeadlessMovePointer(point.x, point.y);
      break;
    }
    case SetButtons:
      HeadlessSetButtons(NextChoice(bytes, 4));
      break;
    case ClickOnCell: {
      const PixelPoint point = CellFromBytes(bytes);
      HeadlessClick(point.x, point.y, PressFromBytes(bytes));
      break;
    }
    case ClickOnPixel: {
      const PixelPoint point = PixelFromBytes(bytes);
      HeadlessClick(point.x, point.y, PressFromBytes(bytes));
      break;
    }
    case ScrollLock:
      HeadlessSetScrollLock(NextChoice(bytes, 2) == 1);
      break;
    case CloseButton:
      HeadlessPressCloseButton();
      run.closePressed = true;
      break;
    case NewRandomState:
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
void OnInputRead(InputRead) {
  // Nothing reads the log here; left alone it grows with every poll.
  HeadlessClearInterruptLog();
  Require(++run.readsSinceAction < readsAfterLastActionLimit,
          "the program waits on the clock between its reads");
  const double now_s = HeadlessElapsedSeconds();
  const bool waited = now_s > run.lastRead_s;
  run.lastRead_s = now_s;
  if (!BytesLeft(run.bytes) || run.actions >= maxActions) {
    if (now_s - run.lastAction_s > quietAfterLastAction_s) {
      throw HeadlessScriptExhausted{now_s - run.lastAction_s};
    }
    return;
  }
  const bool keysQueued = !HeadlessQueuedKeys().empty();
  if (keysQueued && run.readsSinceAction < readsBeforeGivingUpOnQueue) return;
  if (!run.atAnyRead && !waited) return;
  if (++run.readsThatMayAct <= run.pause) return;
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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  run = Run{{data, size}};
  ResetEdition(TimeOfDayFromBytes(run.bytes));
  HeadlessSetInputHook(OnInputRead);
  const RunOutcome outcome = RunProgram();
  RequireInStep();
  if (outcome.ending == Ending::ProgramEnded) {
    Require(outcome.exitCode == 0, "the program ends with exit code 0");
    Require(run.closePressed || HeadlessVideoMode() == textVideoMode,
            "the program ends on the text screen");
  }
  return 0;
}
