// The evaluation's weights, by what a stone of a side on an empty cell
// would make: in each line (LineThreat) and over the four (CellThreat), for
// the side to move and for the side that waits; 1/256 of a log-odd that
// the side to move wins. Made by scripts/tune-weights.sh (engine/tools/
// tune_weights.cpp: 3000 games at 12000 positions a move, seed 3, and 360
// recorded games).
#pragma once

#include <cstdint>

namespace gomoku::engine::weights {

inline constexpr int16_t lineToMove[8] = {0, 4, 4, 23, 196, 276, 0, 0};
inline constexpr int16_t lineWaiting[8] = {0, 1, 1, 9, -15, -254, -270, 0};
inline constexpr int16_t threatToMove[8] = {0, -4, -177, -144, -321, 454, 0, 0};
inline constexpr int16_t threatWaiting[8] = {0, 9, 355, 56, 54, 486, 521, 0};

}  // namespace gomoku::engine::weights
