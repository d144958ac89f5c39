/*
 * Finds the next cell for one cursor letter and keeps no state. MovedCursor wraps straight moves
 * within their row or column and hands each keypad digit to the helper for that diagonal. The
 * given cell must already lie within 1 to boardSize.
 */
#include "text/cursor_moves.h"

namespace gomoku::text {

using namespace engine;

namespace {

constexpr int16_t Wrapped(int value) {
  return static_cast<int16_t>((value + boardSize - 1) % boardSize + 1);
}

// Diagonal moves that would leave the board go to the other end of the same
// diagonal line instead; the edge test comes before the step.
constexpr Cell UpLeft(int c, int r) {
  // Column plus row is constant on this diagonal, so swapping them gives its other end: (1, 5)
  // goes to (5, 1).
  if (c == 1 || r == boardSize) return Cell{static_cast<int16_t>(r), static_cast<int16_t>(c)};
  return Cell{static_cast<int16_t>(c - 1), static_cast<int16_t>(r + 1)};
}

constexpr Cell UpRight(int c, int r) {
  // Here column minus row is constant: (19, 5) goes to (15, 1), and the corner (19, 19) to (1, 1).
  if (c == boardSize) return Cell{static_cast<int16_t>(boardSize + 1 - r), 1};
  if (r == boardSize) return Cell{1, static_cast<int16_t>(boardSize + 1 - c)};
  return Cell{static_cast<int16_t>(c + 1), static_cast<int16_t>(r + 1)};
}

constexpr Cell DownLeft(int c, int r) {
  if (r == 1) return Cell{boardSize, static_cast<int16_t>(boardSize + 1 - c)};
  if (c == 1) return Cell{static_cast<int16_t>(boardSize + 1 - r), boardSize};
  return Cell{static_cast<int16_t>(c - 1), static_cast<int16_t>(r - 1)};
}

constexpr Cell DownRight(int c, int r) {
  if (c == boardSize || r == 1) return Cell{static_cast<int16_t>(r), static_cast<int16_t>(c)};
  return Cell{static_cast<int16_t>(c + 1), static_cast<int16_t>(r - 1)};
}

}  // namespace

Cell MovedCursor(char command, Cell from) {
  const int c = from.column;
  const int r = from.row;
  switch (command) {
    case 'L':
      return Cell{Wrapped(c - 1), from.row};
    case 'R':
      return Cell{Wrapped(c + 1), from.row};
    case 'U':
      return Cell{from.column, Wrapped(r + 1)};
    case 'D':
      return Cell{from.column, Wrapped(r - 1)};
    case '7':
      return UpLeft(c, r);
    case '9':
      return UpRight(c, r);
    case '1':
      return DownLeft(c, r);
    case '3':
      return DownRight(c, r);
    default:
      return from;
  }
}

}  // namespace gomoku::text
