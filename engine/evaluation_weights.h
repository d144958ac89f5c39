// The evaluation's weights, by what a stone of a side on an empty cell
// would make: in each line (LineThreat) and over the four (CellThreat), for
// the side to move and for the side that waits.
#pragma once

#include <cstdint>

namespace gomoku::engine::weights {

inline constexpr int16_t lineToMove[8] = {0, 2, 6, 10, 30, 40, 300, 0};
inline constexpr int16_t lineWaiting[8] = {0, 2, 6, 10, 30, 40, 300, 0};
inline constexpr int16_t threatToMove[8] = {0, 0, 60, 60, 300, 500, 800, 0};
inline constexpr int16_t threatWaiting[8] = {0, 0, 20, 40, 150, 200, 400, 0};

}  // namespace gomoku::engine::weights
