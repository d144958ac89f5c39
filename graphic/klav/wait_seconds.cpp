#include "clock_watch.h"
#include "graphic/klav/klav.h"
#include "platform/screen.h"

namespace gomoku::KLAV {

using namespace platform;

// Written as "while not past" rather than "until past" so that a NaN
// argument returns instead of spinning forever.
void WaitSeconds(double& seconds) {
  const double start = SecondsSinceMidnight();
  ClockWatch watch = StartWatch(start);
  while (Advance(watch, SecondsSinceMidnight()) <= seconds) WaitBriefly();
}

}  // namespace gomoku::KLAV
