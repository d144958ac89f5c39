#include "graphic/board_geometry.h"

#include <cmath>

namespace gomoku::graphic {

using namespace engine;

// Worked in single precision and rounded half to even, so that odd cell
// sizes would still put every centre on a definite pixel.
PixelPoint CellCentre(int column, int row) {
  const float x = boardLeft + static_cast<float>(cellWidth) * column - cellWidth / 2.0f;
  const float y = boardTop + static_cast<float>(cellHeight) * (boardSize + 1 - row) - cellHeight / 2.0f;
  return PixelPoint{static_cast<int16_t>(std::nearbyint(x)),
                    static_cast<int16_t>(std::nearbyint(y))};
}

std::optional<Cell> PointerToCell(int x, int y) {
  const float column = std::floor(static_cast<float>(x - boardLeft) / cellWidth) + 1.0f;
  const float row = boardSize - std::floor(static_cast<float>(y - boardTop) / cellHeight);
  if (column < 1.0f || column > boardSize || row < 1.0f || row > boardSize) return std::nullopt;
  return Cell{static_cast<int16_t>(column), static_cast<int16_t>(row)};
}

}  // namespace gomoku::graphic
