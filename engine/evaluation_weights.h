// The evaluation's weights, by what a stone of a side on an empty cell
// would make: in each line (LineThreat) and over the four (CellThreat), for
// the side to move and for the side that waits; 1/256 of a log-odd that
// the side to move wins. Made by scripts/tune-weights.sh (engine/tools/
// tune_weights.cpp): 3000 games at 12000 positions a move, seed 3.
#pragma once

#include <cstdint>

namespace gomoku::engine::weights {

inline constexpr int16_t lineToMove[8] = {0, 5, 3, 42, 197, 307, 0, 0};
inline constexpr int16_t lineWaiting[8] = {0, 2, 0, 11, -25, -54, 157, 0};
inline constexpr int16_t threatToMove[8] = {0, -19, -171, -137, -292, 478, 0, 0};
inline constexpr int16_t threatWaiting[8] = {0, 11, 187, 72, 89, 348, 119, 0};
inline constexpr int16_t presentToMove[8] = {0, 0, 0, 0, 0, 0, 0, 0};
inline constexpr int16_t presentWaiting[8] = {0, 0, 0, 0, 0, 0, 0, 0};

}  // namespace gomoku::engine::weights
