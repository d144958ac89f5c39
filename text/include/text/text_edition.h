// The text edition's main loop: one command at a time, the human's stone, the
// program's answer and autoplay, on the engine and the text screen.
#pragma once

#include <cstdint>
#include <string_view>

#include "cli/clock_seed.h"
#include "engine/game_state.h"
#include "engine/move_choice.h"
#include "engine/stone_words.h"
#include "engine/take_back.h"
#include "level/computer_player.h"
#include "text/commands.h"
#include "text/console.h"
#include "text/text_screen.h"

namespace gomoku::text {

inline constexpr std::string_view humanWonMessage = "Congratulations, You won!";
inline constexpr std::string_view programWonMessage = "I won!";
inline constexpr std::string_view tieMessage = "Tie game!";

// Everything the text edition keeps for its whole run.
struct TextEdition {
  engine::GameState state;
  int16_t cursorColumn;
  int16_t cursorRow;
  bool autoplay;
  level::ComputerPlayer computer;
  bool computerFirst;  // the computer places the first stone of every game
  engine::PlayedStones played;
};

TextEdition CreateTextEdition();

// A new game sequence at every start.
using cli::ClockSeed;

// Clears the screen in the start-up colours; autoplay off. The random source
// is seeded by whoever owns it.
void StartConsole(TextEdition& edition);
void BeginGame(TextEdition& edition, bool firstGame);
void ApplyCommand(TextEdition& edition, char command);
// The stone of the side to move; the last-move line, or the winning row.
void PlaceAndShowStone(TextEdition& edition, int column, int row,
                       engine::PlacedBy by = engine::PlacedBy::Computer);
// Says the stones autoplay has placed since the last summary, in one line.
void AnnounceAutoplayStones();
// The E command: a stone on the cursor cell if it is empty, nothing otherwise.
void PlayHumanStone(TextEdition& edition);
// Backspace: the player's last stone and the computer's answer lifted, and
// the position drawn as it stood then; the cursor stays.
void TakeBackAndShow(TextEdition& edition);
LiveKeys LiveKeysOf(const TextEdition& edition);

// Above level 0 the computer thinks long enough to be seen: the screen is
// shown as it stands first, and the keys typed while it thought are thrown
// away, as those typed before its move are.
template <engine::RandomSource Random>
engine::Cell ThinkAboveLevelZero(TextEdition& edition, Random& random) {
  MoveCursorToCell(edition.cursorColumn, edition.cursorRow);
  ShowConsole();
  const engine::Cell cell =
      edition.computer.ChooseMove(edition.state, random, edition.autoplay ? level::Pace::Autoplay : level::Pace::Answer);
  if (KeyWaiting()) FlushKeyboard();
  return cell;
}

// ?: the cursor on the cell the computer would play for the player, chosen
// on a copy of the random source, so that nothing else changes.
template <engine::RandomSource Random>
void ShowHint(TextEdition& edition, const Random& random) {
  Random copy = random;
  const engine::Cell cell = edition.computer.Level() == 0 ? engine::ChooseMove(edition.state, copy)
                                                          : ThinkAboveLevelZero(edition, copy);
  edition.cursorColumn = cell.column;
  edition.cursorRow = cell.row;
  Announce(engine::WordsForHint(cell).View());
}

// The program's move, repeated while autoplay is on. Keys typed meanwhile are
// discarded at every pass.
template <engine::RandomSource Random>
void ProgramTurns(TextEdition& edition, Random& random) {
  do {
    if (KeyWaiting()) FlushKeyboard();
    if (engine::IsGameOver(edition.state)) {
      edition.autoplay = false;
      AnnounceAutoplayStones();
      if (!edition.state.winFound) ShowMessage(tieMessage);
    } else {
      const engine::Cell cell = edition.computer.Level() == 0 ? engine::ChooseMove(edition.state, random)
                                                              : ThinkAboveLevelZero(edition, random);
      edition.cursorColumn = cell.column;
      edition.cursorRow = cell.row;
      PlaceAndShowStone(edition, cell.column, cell.row, engine::PlacedBy::Computer);
      if (edition.state.winFound) {
        AnnounceAutoplayStones();
        ShowMessage(programWonMessage);
      }
    }
  } while (edition.autoplay);
}

// Commands one at a time until Q.
template <engine::RandomSource Random>
void RunCommandLoop(TextEdition& edition, Random& random) {
  char command;
  do {
    command = AwaitCommand(edition.cursorColumn, edition.cursorRow, LiveKeysOf(edition));
    // Once a game has ended every command but Q (and a take back, which
    // reopens it) starts a new one.
    if (engine::IsGameOver(edition.state) && command != 'Q' && command != takeBackCommand) command = 'N';
    ApplyCommand(edition, command);
    if (command == 'E') {
      PlayHumanStone(edition);
      ProgramTurns(edition, random);
    }
    if (command == 'A') ProgramTurns(edition, random);
    if (command == 'N' && edition.computerFirst) ProgramTurns(edition, random);
    if (command == takeBackCommand) TakeBackAndShow(edition);
    if (command == hintCommand) ShowHint(edition, random);
  } while (command != 'Q');
}

// From the first screen to the quit command; the screen is left cleared.
template <engine::RandomSource Random>
void RunTextEdition(TextEdition& edition, Random& random) {
  StartConsole(edition);
  BeginGame(edition, true);
  if (edition.computerFirst) ProgramTurns(edition, random);
  RunCommandLoop(edition, random);
  LeaveTextScreen();
}

}  // namespace gomoku::text
