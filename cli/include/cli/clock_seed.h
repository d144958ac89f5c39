// The random term's seed when no seed is given: a new one at every start.
#pragma once

#include <cstdint>

namespace gomoku::cli {

// The realtime clock in nanoseconds, with the process id in the high half,
// so that programs started in the same instant (a manager starting two
// brains) differ too.
uint64_t ClockSeed();

}  // namespace gomoku::cli
