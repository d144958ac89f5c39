// The evaluation's weights, by what a stone of a side on an empty cell
// would make: in each line (LineThreat) and over the four (CellThreat), for
// the side to move and for the side that waits, and for each cell threat
// whether the side has it at all; 1/256 of a log-odd that
// the side to move wins. Made by scripts/tune-weights.sh (engine/tools/
// tune_weights.cpp): 3000 games at 12000 positions a move, seed 3.
#pragma once

#include <cstdint>

namespace gomoku::engine::weights {

inline constexpr int16_t lineToMove[8] = {0, 4, 3, 37, 176, 338, 0, 0};
inline constexpr int16_t lineWaiting[8] = {0, 2, 1, 1, -37, -277, -294, 0};
inline constexpr int16_t threatToMove[8] = {0, -16, -232, -135, -346, 570, 0, 0};
inline constexpr int16_t threatWaiting[8] = {0, 23, 405, 75, 43, 498, 562, 0};
inline constexpr int16_t presentToMove[8] = {0, 37, 65, 186, 168, 3, 0, 0};
inline constexpr int16_t presentWaiting[8] = {0, -144, -95, 241, 128, 115, 53, 0};

}  // namespace gomoku::engine::weights
