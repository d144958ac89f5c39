/*
 * Draws the text edition's screen through the console calls: board frame, stones, last-move line,
 * messages, title and menu. Writing uses the console's current colour and cursor, so both are set
 * before the small helpers write. PrepareGameScreen comes before the stones, which overwrite frame
 * pieces in place.
 */
#include "text/text_screen.h"

#include "engine/game_flow.h"
#include "text/console.h"

namespace gomoku::text {

using namespace engine;

namespace {

constexpr uint8_t ColumnLetter(int column) { return static_cast<uint8_t>(64 + column); }

void GoTo(ScreenPosition position) { GoToPosition(position.column, position.row); }

// The symbol, the column letter right-aligned in two characters and the row
// number; the line is cleared after it, removing a longer earlier entry.
void WriteMoveLine(char symbol, int column, int row) {
  GoTo(lastMovePosition);
  WriteCharacter(static_cast<uint8_t>(symbol));
  WriteCharacter(' ');
  WriteCharacter(ColumnLetter(column));
  WriteRightAligned(row, 0);
  ClearToLineEnd();
}

void WriteOnCell(Cell cell, char symbol) {
  MoveCursorToCell(cell.column, cell.row);
  WriteCharacter(static_cast<uint8_t>(symbol));
}

}  // namespace

void DrawLetterLine() {
  SetForeground(labelColour);
  // Two blanks here and one before each letter put A in screen column 4, above the first board
  // cell.
  WriteText("  ");
  for (int column = 1; column <= boardSize; ++column) {
    WriteCharacter(' ');
    WriteCharacter(ColumnLetter(column));
  }
  EndLine();
}

void DrawFrameRow(int number, const FramePieces& pieces) {
  SetForeground(labelColour);
  WriteRightAligned(number, 2);
  WriteCharacter(' ');
  SetForeground(frameColour);
  WriteCharacter(pieces[0]);
  // The loop writes 17 pairs for the inner columns 2 to 18. With the left piece and the last two,
  // the row is 1 + 34 + 2 = 37 characters wide, screen columns 4 to 40.
  for (int cell = 2; cell < boardSize; ++cell) {
    WriteCharacter(pieces[1]);
    WriteCharacter(pieces[2]);
  }
  WriteCharacter(pieces[3]);
  WriteCharacter(pieces[4]);
  SetForeground(labelColour);
  WriteCharacter(' ');
  WriteRightAligned(number, 2);
  EndLine();
}

void DrawBoardFrame() {
  GoToPosition(1, 1);
  DrawLetterLine();
  DrawFrameRow(boardSize, topPieces);
  // Rows are drawn top down, since EndLine leads on to the next screen row: 19 lands on screen row
  // 2 and 1 on row 20.
  for (int row = boardSize - 1; row >= 2; --row) DrawFrameRow(row, middlePieces);
  DrawFrameRow(1, bottomPieces);
  DrawLetterLine();
  SetForeground(normalColour);
}

void MoveCursorToCell(int column, int row) {
  GoTo(ScreenPositionOf(Cell{static_cast<int16_t>(column), static_cast<int16_t>(row)}));
}

void ShowLastMove(Side side, int column, int row) {
  SetForeground(sideColour[side]);
  WriteMoveLine(sideSymbol[side], column, row);
  WriteOnCell(Cell{static_cast<int16_t>(column), static_cast<int16_t>(row)}, sideSymbol[side]);
  // Writing the symbol moved the cursor on, so it is put back on the stone.
  MoveCursorToCell(column, row);
  SetForeground(normalColour);
}

// The caller has already placed the stone in state. The highlight colour stays set on return,
// unlike in ShowLastMove, so later writers choose their own.
void HighlightWinningRow(const GameState& state, Side side, int column, int row) {
  SetForeground(highlightColour[side]);
  WriteMoveLine(highlightSymbol[side], column, row);
  const Cell stone{static_cast<int16_t>(column), static_cast<int16_t>(row)};
  for (const Cell cell : TraceWinningRow(state, stone)) WriteOnCell(cell, highlightSymbol[side]);
  MoveCursorToCell(column, row);
}

void ClearLastMoveLine() {
  GoTo(lastMovePosition);
  ClearToLineEnd();
}

void ShowMessage(std::string_view text) {
  SetForeground(normalColour);
  GoTo(messagePosition);
  WriteText(text);
  Announce(text);
}

void ClearMessageLine() {
  GoTo(messagePosition);
  ClearToLineEnd();
}

// The text must not be empty, since its first character is read on its own: Newgame shows N in the
// normal colour and the rest in the frame colour.
void WriteMenuItem(std::string_view text) {
  SetForeground(normalColour);
  WriteCharacter(static_cast<uint8_t>(text.front()));
  SetForeground(frameColour);
  WriteText(text.substr(1));
}

void PrepareGameScreen(bool firstGame) {
  DrawBoardFrame();
  if (firstGame) {
    SetForeground(titleColour);
    GoTo(titlePosition);
    WriteText(titleText);
    GoTo(menuPosition);
    for (const std::string_view item : menuItems) WriteMenuItem(item);
  } else {
    ClearMessageLine();
    ClearLastMoveLine();
  }
}

void LeaveTextScreen() {
  RestoreStartupColours();
  ClearConsole();
}

}  // namespace gomoku::text
