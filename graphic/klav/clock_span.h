// Time between two readings of the time-of-day clock, which restarts at zero
// at midnight.
#pragma once

namespace KLAV {

inline constexpr double secondsPerDay = 86400.0;

// A reading more than half a day behind the start can only mean the clock
// passed midnight; a smaller step back is a clock correction and counts as no
// advance, so a wait never ends early because of it.
inline double SecondsBetween(double start, double now) {
  double elapsed = now - start;
  if (elapsed < -secondsPerDay / 2) elapsed += secondsPerDay;
  return elapsed;
}

}  // namespace KLAV
