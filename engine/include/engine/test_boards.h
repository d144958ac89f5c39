// Boards that the tests of the engine and of both editions set up alike.
#pragma once

#include <array>

#include "engine/game_state.h"

namespace GOMOKU_ENGINE_NAMESPACE {

// A drawn board: with every cell owned so, no five exists and every
// segment holds both sides.
constexpr Side DrawnBoardOwner(int column, int row) { return (column + 2 * row) % 4 < 2 ? Side::One : Side::Two; }

// One stone of one side on doubleFiveLastStone, after these eight, completes
// two fives at once: the vertical (10, 6)-(10, 10) and the anti-diagonal
// (14, 6)-(10, 10). Which one the win names is the editions' difference.
inline constexpr std::array<Cell, 8> doubleFiveStones{
    {{10, 6}, {10, 7}, {10, 8}, {10, 9}, {14, 6}, {13, 7}, {12, 8}, {11, 9}}};
inline constexpr Cell doubleFiveLastStone{10, 10};

}  // namespace GOMOKU_ENGINE_NAMESPACE
