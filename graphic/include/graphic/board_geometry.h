// Where the 19 x 19 cells lie on the 640 x 480 screen: a square board from
// (30, 30) to (334, 334) with 16-pixel cells, row 1 at the bottom.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/game_state.h"

namespace gomoku::graphic {

static_assert(engine::boardSize == 19,
              "boardSize: the side panel and the message rows are placed beside and below a 19 x 19 board");

inline constexpr int16_t boardLeft = 30;
inline constexpr int16_t boardTop = 30;
inline constexpr int16_t cellWidth = 16;
inline constexpr int16_t cellHeight = 16;

inline constexpr int16_t boardRight = boardLeft + engine::boardSize * cellWidth;
inline constexpr int16_t boardBottom = boardTop + engine::boardSize * cellHeight;

struct PixelPoint {
  int16_t x;
  int16_t y;
  friend constexpr bool operator==(PixelPoint, PixelPoint) = default;
};

// The pixel at the centre of a cell.
PixelPoint CellCentre(int column, int row);

// The cell under a screen pixel; a pixel on a grid line belongs to the cell
// right of it or below it. None beside the board.
std::optional<engine::Cell> PointerToCell(int x, int y);

}  // namespace gomoku::graphic
