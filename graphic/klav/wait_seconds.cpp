#include "clock_watch.h"
#include "graphic/klav/klav.h"
#include "platform/screen.h"

namespace gomoku::KLAV {

using namespace platform;

// Written as "while not past" rather than "until past" so that a NaN
// argument returns instead of spinning forever.
void WaitSeconds(double& seconds) {
  ClockWatch watch = StartWatch(SecondsSinceMidnight());
  for (float now = SecondsSinceMidnight(); Advance(watch, now) <= seconds; now = SecondsSinceMidnight())
    SleepSeconds(SleepToReach(seconds, watch, now));
}

}  // namespace gomoku::KLAV
