// How far the time-of-day clock has advanced over a wait. The clock restarts
// at zero at midnight and is the wall clock, which can be set back (summer
// time ending, a time service); a wait adds up the forward steps between
// successive readings, so it ends on time across midnight and is never held
// up for the length of a setback.
#pragma once

namespace gomoku::KLAV {

inline constexpr double secondsPerDay = 86400.0;

struct ClockWatch {
  double lastReading_s;
  double advance_s;
};

inline ClockWatch StartWatch(double reading_s) { return {reading_s, 0.0}; }

// A step back of more than half a day can only be midnight; a smaller one is
// a setback and counts as no advance.
inline double Advance(ClockWatch& watch, double reading_s) {
  double step = reading_s - watch.lastReading_s;
  if (step < -secondsPerDay / 2) step += secondsPerDay;
  if (step > 0) watch.advance_s += step;
  watch.lastReading_s = reading_s;
  return watch.advance_s;
}

}  // namespace gomoku::KLAV
