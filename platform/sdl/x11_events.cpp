#include "x11_events.h"

#include <X11/Xlib.h>
#include <poll.h>

#include "signals/signal_pipe.h"
#include "x11_frame.h"

namespace gomoku::platform {

bool X11EventsWaiting() {
  if (QLength(X11FrameDisplay()) > 0) return true;
  pollfd connection{ConnectionNumber(X11FrameDisplay()), POLLIN, 0};
  return poll(&connection, 1, 0) > 0;
}

bool X11SleepUntilEvent(int timeout_ms) {
  // Nothing waits to be sent: a present flushes, and so does SDL after its
  // own requests.
  if (QLength(X11FrameDisplay()) > 0) return true;
  // An ending signal's mark wakes it too (signals/signal_pipe.h).
  pollfd sources[2] = {{ConnectionNumber(X11FrameDisplay()), POLLIN, 0}, {signals::SignalPipe(), POLLIN, 0}};
  return poll(sources, 2, timeout_ms) != 0;  // a signal too: let SDL look
}

}  // namespace gomoku::platform
