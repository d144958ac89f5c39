// Where the graphics cursor bar lies: 8 pixels wide and effectiveHeight rows
// high, either around an anchor pixel or in the bottom rows of an 8 x 14 cell.
#pragma once

namespace gomoku::KURS {

struct Pixel {
  int x;
  int y;
};

inline constexpr int barWidth_px = 8;
inline constexpr int cellWidth_px = 8;
inline constexpr int cellHeight_px = 14;

// Column offset i counts from the left, row offset j upward from the bottom.
inline Pixel CursorPixel(int cursorPos1, int cursorPos2, bool cellPlacement, int i, int j) {
  if (cellPlacement)
    return {cellWidth_px * cursorPos2 - cellWidth_px + i, cellHeight_px * cursorPos1 - 1 - j};
  return {cursorPos1 - 3 + i, cursorPos2 + 6 - j};
}

inline Pixel BarTopLeft(int cursorPos1, int cursorPos2, bool cellPlacement, int height) {
  return CursorPixel(cursorPos1, cursorPos2, cellPlacement, 0, height - 1);
}

inline Pixel BarBottomRight(int cursorPos1, int cursorPos2, bool cellPlacement) {
  return CursorPixel(cursorPos1, cursorPos2, cellPlacement, barWidth_px - 1, 0);
}

}  // namespace gomoku::KURS
