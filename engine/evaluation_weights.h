// The evaluation's weights, by what a stone of a side on an empty cell
// would make: in each line (LineThreat) and over the four (CellThreat), for
// the side to move and for the side that waits; 1/256 of a log-odd that
// the side to move wins. Made by scripts/tune-weights.sh (engine/tools/
// tune_weights.cpp: 3000 games at 4000 positions a move, seed 1).
#pragma once

#include <cstdint>

namespace gomoku::engine::weights {

inline constexpr int16_t lineToMove[8] = {0, 0, 4, 43, -7, 467, 0, 0};
inline constexpr int16_t lineWaiting[8] = {0, -1, 1, 24, -74, -117, -142, 0};
inline constexpr int16_t threatToMove[8] = {0, -22, -355, 43, 110, 822, 0, 0};
inline constexpr int16_t threatWaiting[8] = {0, -3, 217, 101, 210, 480, 333, 0};

}  // namespace gomoku::engine::weights
