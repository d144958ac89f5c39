// A text edition on the in-memory console, with scripted keys and draws, and
// ways to read the screen it leaves.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scripted_random.h"
#include "text/console.h"
#include "text/key_codes.h"
#include "text/memory_console.h"
#include "text/text_edition.h"
#include "text/text_screen.h"

using namespace gomoku::engine;
using namespace gomoku::text;

// The screen row as UTF-8, box pieces as Unicode, trailing blanks dropped.
std::string ScreenLine(int row);
// The codes of length cells from (column, row), as they stand.
std::string ScreenText(int column, int row, int length);
int ColourAt(int column, int row);
char SymbolOnCell(Cell cell);
int ColourOnCell(Cell cell);
// The cells of the board showing a stone symbol.
int StonesShown();

class TextEditionTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetMemoryConsole(); }

  // Runs the program until it ends (true) or waits for a key that the
  // script does not have (false).
  bool RunProgram() {
    return RunsToEnd([&] { RunTextEdition(edition(), random); });
  }
  bool RunCommands() {
    return RunsToEnd([&] { RunCommandLoop(edition(), random); });
  }

  // The first screen of a game, as the program shows it, without the loop.
  void ShowFirstScreen() {
    StartConsole(edition());
    BeginGame(edition(), true);
  }
  // A stone of the given side drawn as the program draws it.
  void ShowStone(Side side, Cell cell);
  // Every cell but the ones left empty gets the stone sideOf gives it, with
  // nothing drawn; then sideToMove moves.
  void FillBoard(Side (*sideOf)(Cell), std::initializer_list<Cell> leftEmpty, Side sideToMove);

  TextEdition& edition() { return *record; }
  Cell cursor() { return Cell{record->cursorColumn, record->cursorRow}; }
  Cell screenCursor() { return Cell{ConsoleScreen().cursorColumn, ConsoleScreen().cursorRow}; }

  std::unique_ptr<TextEdition> record = std::make_unique<TextEdition>(CreateTextEdition());
  // Every draw 0: the first strictly best cell of the scan wins.
  ScriptedRandom random{0.0};

 private:
  template <class Body>
  static bool RunsToEnd(Body body) {
    try {
      body();
      return true;
    } catch (const KeyScriptEnded&) {
      return false;
    }
  }
};

inline constexpr Cell centre{10, 10};
