/*
 * Draws from the game state onto the screen: a whole redraw of panel, message rows, score, grid
 * and stones, or just the change one move makes. Stones go through DrawStone, which takes its
 * centre from CellCentre and its shape from the side, so a caller can recolour a stone by drawing
 * it again. A full redraw paints no background over old stones, so ClearBoardArea has to run
 * before it when a new game starts.
 */
#include "graphic/board_drawing.h"

#include <array>
#include <cmath>
#include <string_view>

#include "graphic/board_geometry.h"
#include "graphic/colours.h"
#include "graphic/panel_texts.h"
#include "platform/screen.h"

namespace gomoku::graphic {

using namespace engine;
using namespace platform;

namespace {

// With 16-pixel cells this is 16 / 2 - 3 = 5. Column 1 lies between grid lines at 30 and 46 with
// its centre at 38, so a cross spans 33 to 43, and 44 with its second stroke, touching neither
// line.
const int16_t stoneHalfWidth = static_cast<int16_t>(std::nearbyint(cellWidth / 2.0f - 3.0f));
const int16_t stoneHalfHeight = static_cast<int16_t>(std::nearbyint(cellHeight / 2.0f - 3.0f));
const int16_t innerRingRadius = (stoneHalfWidth + stoneHalfHeight) / 2;
const float ringAspect = static_cast<float>(cellHeight) / cellWidth;

// Both diagonals, each drawn twice side by side so the cross reads as bold.
void DrawCross(PixelPoint centre, int colour) {
  const int left = centre.x - stoneHalfWidth;
  const int right = centre.x + stoneHalfWidth;
  const int top = centre.y - stoneHalfHeight;
  const int bottom = centre.y + stoneHalfHeight;
  DrawLine(left, top, right, bottom, colour);
  DrawLine(left + 1, top, right + 1, bottom, colour);
  DrawLine(left, bottom, right, top, colour);
  DrawLine(left, bottom + 1, right, top + 1, colour);
}

// Radii 5 and 6 side by side make the ring as bold as the cross.
void DrawRing(PixelPoint centre, int colour) {
  DrawCircle(centre.x, centre.y, innerRingRadius, colour, ringAspect);
  DrawCircle(centre.x, centre.y, innerRingRadius + 1, colour, ringAspect);
}

void PrintPanelTexts() {
  for (const PanelText& line : panelTexts) {
    SetTextColour(line.colour);
    SetTextPosition(line.row, line.column);
    PrintText(line.text, true);
  }
}

// Spaces in a fixed table, so that erasing allocates nothing.
constexpr std::array<char, textColumns> blankRow = [] {
  std::array<char, textColumns> row{};
  row.fill(' ');
  return row;
}();

// The count must not exceed textColumns: the view is not checked against the table's end.
std::string_view Spaces(int count) { return std::string_view(blankRow.data(), count); }

void EraseMessageRows() {
  SetTextColour(colourBlack);
  SetTextPosition(messageRow, 1);
  PrintText(Spaces(messageRowErasedColumns), true);
  SetTextPosition(promptRow, 1);
  PrintText(Spaces(promptRowErasedColumns), true);
}

void PrintScoreLine(const ResultCounters& counters) {
  SetTextColour(colourWhite);
  SetTextPosition(scoreRow, programWinsColumn);
  PrintText(DecimalText(counters.programWins), false);
  TabToColumn(scoreColonColumn);
  PrintText(":", false);
  TabToColumn(humanWinsColumn);
  PrintText(DecimalText(counters.humanWins), false);
}

// The loop includes boardSize because 19 cells need 20 lines; the last lies at 30 + 19 * 16 = 334.
void DrawGrid() {
  for (int d = 0; d <= boardSize; ++d) {
    DrawLine(boardLeft, boardTop + d * cellHeight, boardRight, boardTop + d * cellHeight,
             gridColour);
    DrawLine(boardLeft + d * cellWidth, boardTop, boardLeft + d * cellWidth, boardBottom,
             gridColour);
  }
}

}  // namespace

void DrawStone(int column, int row, Side side, int colour) {
  const PixelPoint centre = CellCentre(column, row);
  if (side == Side::One) DrawCross(centre, colour);
  if (side == Side::Two) DrawRing(centre, colour);
}

void ClearBoardArea() { DrawFilledBox(boardLeft, boardTop, boardRight, boardBottom, colourBlack); }

void DrawBoardAndPanel(const GameState& state, const ResultCounters& counters) {
  PrintPanelTexts();
  EraseMessageRows();
  PrintScoreLine(counters);
  DrawGrid();
  for (int column = 1; column <= boardSize; ++column) {
    for (int row = 1; row <= boardSize; ++row) {
      const Side owner = state.board[column][row];
      DrawStone(column, row, owner, StoneColour(owner));
    }
  }
}

// Drawing the same shapes over the old stones changes only their colour.
void HighlightWinningRow(const GameState& state, Cell cell) {
  const Side winner = OwnerOf(state, cell);
  for (const Cell member : TraceWinningRow(state, cell)) {
    DrawStone(member.column, member.row, winner, winningRowColour);
  }
}

// Expects the stone to be on the board already and winFound to be up to date.
void ShowPlacedStone(const GameState& state, Cell cell) {
  const Side side = OwnerOf(state, cell);
  if (state.winFound) {
    HighlightWinningRow(state, cell);
  } else {
    DrawStone(cell.column, cell.row, side, StoneColour(side));
  }
}

}  // namespace gomoku::graphic
