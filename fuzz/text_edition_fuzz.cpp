// gomoku-text's whole run on the in-memory console: the input chooses the
// random draws, then bursts of keys, typed while the program waits or while
// it plays its moves. After every step the program must be waiting for a key
// with everything typed read and the engine in step, or have ended with the
// screen left as it found it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "checked_random.h"
#include "fuzz_bytes.h"
#include "fuzz_checks.h"
#include "milestones.h"
#include "text_fuzz_input.h"
#include "text/console.h"
#include "text/key_codes.h"
#include "text/memory_console.h"
#include "text/text_edition.h"
#include "text/text_screen.h"

using namespace gomoku::text;

namespace {

// Keys as the terminal backend delivers them, for the upper half of a key byte.
const std::vector<int> namedKeys[] = {
    {enterCode},
    {spaceCode},
    {'N'},
    {'n'},
    {'Q'},
    {'q'},
    {'A'},
    {'a'},
    {'P'},
    {'H'},
    {ctrlCCode},
    {27},
    {0xFF},
    {extendedKeyPrefix, upScanCode},
    {extendedKeyPrefix, downScanCode},
    {extendedKeyPrefix, leftScanCode},
    {extendedKeyPrefix, rightScanCode},
    {extendedKeyPrefix, homeScanCode},
    {extendedKeyPrefix, endScanCode},
    {extendedKeyPrefix, pageUpScanCode},
    {extendedKeyPrefix, pageDownScanCode},
    {extendedKeyPrefix, keypadCentreScanCode},
    {extendedKeyPrefix, insertScanCode},
    {extendedKeyPrefix, deleteScanCode},
    {extendedKeyPrefix, f1ScanCode},
    {extendedKeyPrefix, unknownScanCode},
};
constexpr int namedKeyCount = static_cast<int>(std::size(namedKeys));

// A key byte: 0 starts a key without a character, whose scan code is the
// next byte; 1-127 is that character; the rest pick a named key.
void AppendKey(FuzzBytes& bytes, std::vector<int>& codes) {
  const uint8_t key = NextByte(bytes);
  if (key == extendedKeyPrefix) {
    codes.push_back(extendedKeyPrefix);
    codes.push_back(NextByte(bytes));
  } else if (key < firstNamedKeyByte) {
    codes.push_back(key);
  } else {
    const std::vector<int>& named = namedKeys[(key - firstNamedKeyByte) % namedKeyCount];
    codes.insert(codes.end(), named.begin(), named.end());
  }
}

// A burst byte: the top bit types it while the program works, the low bits
// give its length. A key is never split across bursts, as a terminal never
// splits one.
// Returns the number of codes typed.
std::size_t TypeBurst(FuzzBytes& bytes) {
  const uint8_t burst = NextByte(bytes);
  const int keys = 1 + (burst & 0x7F) % maxKeysPerBurst;
  std::vector<int> codes;
  for (int key = 0; key < keys; ++key) AppendKey(bytes, codes);
  const std::size_t typed = codes.size();
  if (burst & typedDuringWorkBit) {
    TypeDuringWork(std::move(codes));
  } else {
    TypeKeys(std::move(codes));
  }
  return typed;
}

enum class Outcome { Waiting, Ended };

template <class Body>
Outcome RunUntilWaiting(Body body) {
  try {
    body();
    return Outcome::Ended;
  } catch (const KeyScriptEnded&) {
    return Outcome::Waiting;
  }
}

void RequireWaitingForKey(const TextEdition& edition) {
  Require(UnreadKeyCodes() == 0, "the program reads every key before it waits");
  RequireEngineInStep(edition.state);
  const Cell cursor{edition.cursorColumn, edition.cursorRow};
  RequireCursorOnBoard(cursor);
  const ScreenPosition cell = ScreenPositionOf(cursor);
  Require(ConsoleScreen().cursorColumn == cell.column && ConsoleScreen().cursorRow == cell.row,
          "the console cursor waits on the board cursor's cell");
}

void RequireScreenLeftClear() {
  const ScreenGrid& screen = ConsoleScreen();
  for (int row = 1; row <= consoleRows; ++row)
    for (int column = 1; column <= consoleColumns; ++column)
      Require(CellAt(screen, column, row) == ScreenCell{blankCode, startupColour},
              "the screen is left blank in the start-up colours");
  Require(screen.cursorColumn == 1 && screen.cursorRow == 1, "the cursor is left at the top left");
}

// Too large for the stack of every run; rebuilt at the start of each.
std::unique_ptr<TextEdition> edition = std::make_unique<TextEdition>(CreateTextEdition());

enum Milestone : uint8_t { HumanWon, ProgramWon, Tie, NextGame, Quit, milestoneCount };
constexpr std::string_view milestoneNames[milestoneCount] = {
    "human-won", "program-won", "tie", "next-game", "quit"};

struct Progress {
  uint32_t reached = 0;
  bool gameOverSeen = false;
};
Progress progress;

void Reach(Milestone milestone) { progress.reached |= 1u << milestone; }

bool MessageIs(std::string_view message) {
  const ScreenGrid& screen = ConsoleScreen();
  for (std::size_t at = 0; at < message.size(); ++at) {
    const int column = messagePosition.column + static_cast<int>(at);
    const uint8_t shown = CellAt(screen, column, messagePosition.row).code;
    if (shown != static_cast<uint8_t>(message[at])) return false;
  }
  return true;
}

// Each time the program waits: the message a game ended with, and a new game
// begun after one ended.
void NoteProgress() {
  if (MessageIs(humanWonMessage)) Reach(HumanWon);
  if (MessageIs(programWonMessage)) Reach(ProgramWon);
  if (MessageIs(tieMessage)) Reach(Tie);
  if (IsGameOver(edition->state)) {
    progress.gameOverSeen = true;
  } else if (progress.gameOverSeen) {
    Reach(NextGame);
  }
}

}  // namespace

const TextEdition& FuzzedTextEdition() { return *edition; }

std::vector<std::string_view> MilestoneNames() { return NamesOfBits(milestoneNames, ~0u); }
std::vector<std::string_view> MilestonesReached() {
  return NamesOfBits(milestoneNames, progress.reached);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzBytes bytes{data, size};
  ResetMemoryConsole();
  *edition = CreateTextEdition();
  progress = Progress{};
  CheckedRandom random{ScriptedRandom(DrawScript(bytes)), &edition->state};

  // The program as main runs it, up to its first wait for a key.
  Outcome outcome = RunUntilWaiting([&] { RunTextEdition(*edition, random); });
  for (int step = 0; step < maxSteps && outcome == Outcome::Waiting && BytesLeft(bytes); ++step) {
    RequireWaitingForKey(*edition);
    NoteProgress();
    const int bursts = 1 + NextChoice(bytes, maxBurstsPerStep);
    std::size_t typed = 0;
    for (int burst = 0; burst < bursts; ++burst) typed += TypeBurst(bytes);
    random.movesLeft = static_cast<long>(typed) * movesPerKeyLimit;
    // The command loop keeps nothing of its own between commands, so running
    // it again carries on where the wait left it; the rest is RunTextEdition's.
    outcome = RunUntilWaiting([&] {
      RunCommandLoop(*edition, random);
      LeaveTextScreen();
    });
  }
  if (outcome == Outcome::Waiting) {
    RequireWaitingForKey(*edition);
    NoteProgress();
  } else {
    RequireScreenLeftClear();
    Reach(Quit);
  }
  return 0;
}
