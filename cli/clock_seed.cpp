/*
 * Mixes the realtime clock with the process id by exclusive or, leaving the low 32 bits to the
 * clock.
 */
#include "cli/clock_seed.h"

#include <ctime>
#include <unistd.h>

namespace gomoku::cli {

uint64_t ClockSeed() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const uint64_t nanoseconds = static_cast<uint64_t>(now.tv_sec) * 1000000000ull + static_cast<uint64_t>(now.tv_nsec);
  return nanoseconds ^ (static_cast<uint64_t>(getpid()) << 32);
}

}  // namespace gomoku::cli
