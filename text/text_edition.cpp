/*
 * Carries out the commands and moves of a text game, keeping the engine's state, the list of
 * played stones, the game record, the screen and the announcements in step. PlaceAndShowStone
 * takes a stone through all of them in that order, and TakeBackAndShow undoes moves and redraws
 * the board from the stones still listed. BeginGame resets the game for both the first and later
 * games, while StartConsole prepares the console and switches autoplay off.
 */
#include "text/text_edition.h"

#include "engine/stone_words.h"
#include "record/game_recorder.h"
#include "text/console.h"
#include "text/cursor_moves.h"
#include "text/text_screen.h"

namespace gomoku::text {

using namespace engine;

namespace {

// Lives outside TextEdition: PlaceAndShowStone adds to it during autoplay, and
// AnnounceAutoplayStones speaks the stones together.
StoneSummary autoplayStones;

}  // namespace

TextEdition CreateTextEdition() {
  return TextEdition{CreateGameState(textEditionRules), centreColumn, centreRow, false, level::ComputerPlayer(),
                     false, {}};
}

void StartConsole(TextEdition& edition) {
  RestoreStartupColours();
  ClearConsole();
  edition.autoplay = false;
}

void BeginGame(TextEdition& edition, bool firstGame) {
  PrepareGameScreen(firstGame);
  StartGame(edition.state, textEditionAggression);
  // Without this, a take-back in the new game would work from the stones of the last one.
  ForgetPlayedStones(edition.played);
  record::RecordNewGame(edition.computerFirst);
  edition.cursorColumn = centreColumn;
  edition.cursorRow = centreRow;
}

// Letters are matched as capitals; whatever is neither N nor A goes to MovedCursor.
void ApplyCommand(TextEdition& edition, char command) {
  switch (command) {
    case 'N':
      BeginGame(edition, false);
      return;
    case 'A':
      edition.autoplay = true;
      record::RecordAutoplay();
      return;
    default: {
      const Cell moved = MovedCursor(command, Cell{edition.cursorColumn, edition.cursorRow});
      edition.cursorColumn = moved.column;
      edition.cursorRow = moved.row;
    }
  }
}

void PlaceAndShowStone(TextEdition& edition, int column, int row, PlacedBy by) {
  // The side and the win flags are read before PlaceStone, which can change both; the flags go
  // into the played list that TakeBackMove works from.
  const Side side = edition.state.sideToMove;
  const Cell cell{static_cast<int16_t>(column), static_cast<int16_t>(row)};
  const WinFlags before = WinFlagsOf(edition.state);
  PlaceStone(edition.state, column, row);
  NotePlayedStone(edition.played, edition.state, cell, before, by);
  // Recorded before the game's end, so that the last stone belongs to the game that goes out.
  record::RecordGameStone(side, cell);
  // A win, or the last open segment used up (announced or not): the game is over.
  if (IsGameOver(edition.state)) record::RecordGameEnd(record::ResultOf(edition.state));
  if (edition.state.winFound) {
    HighlightWinningRow(edition.state, side, column, row);
  } else {
    ShowLastMove(side, column, row);
  }
  if (edition.autoplay) {
    autoplayStones.Add(side, cell);
  } else {
    Announce(WordsForStone(side, cell).View());
  }
}

void AnnounceAutoplayStones() {
  if (!autoplayStones.Empty()) Announce(autoplayStones.Take().View());
}

void PlayHumanStone(TextEdition& edition) {
  const Cell cell{edition.cursorColumn, edition.cursorRow};
  // Enter on a taken cell places nothing and leaves the turn alone. After J10 and the answer I9,
  // Enter on I9 means that the next cross is the program's.
  if (OwnerOf(edition.state, cell) != Side::None) {
    // The program's answer that follows is a stone of the player's side.
    record::RecordGivenUpSide(edition.state.sideToMove);
    return;
  }
  PlaceAndShowStone(edition, cell.column, cell.row, PlacedBy::Player);
  if (edition.state.winFound) ShowMessage(humanWonMessage);
}

void TakeBackAndShow(TextEdition& edition) {
  const TakenBack taken = TakeBackMove(edition.state, edition.played);
  if (taken.count == 0) return;
  record::RecordTakeBack(taken.count, edition.state.sideToMove);
  // As a new game's screen with the stones that stand, the last on the
  // last-move line.
  PrepareGameScreen(false);
  // By now the list holds only the stones that stand; drawing them oldest first leaves the latest
  // on the last-move line.
  for (int i = 0; i < edition.played.count; ++i) {
    const PlayedStone& stone = edition.played.stones[i];
    ShowLastMove(stone.side, stone.cell.column, stone.cell.row);
  }
  Announce(WordsForTakenBack(taken).View());
}

LiveKeys LiveKeysOf(const TextEdition& edition) {
  // A finished game can still be taken back but gives no hint: {true, false}. A new, empty game
  // gives {false, true}.
  return LiveKeys{edition.played.count > 0, !IsGameOver(edition.state)};
}

}  // namespace gomoku::text
