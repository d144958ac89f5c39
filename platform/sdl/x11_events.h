// Waiting for events on the X connection itself. A waiting gomoku sleeps in
// poll() on the socket rather than in SDL_WaitEventTimeout, which pumps
// every event source SDL has (a round of X requests and checks) each time it
// looks: here SDL fetches only once the server has sent something, so a
// blink of the cursor costs one present and one poll() and nothing else.
#pragma once

namespace gomoku::platform {

// The X connection has sent something SDL has not fetched yet: one look at
// the socket, far cheaper than having SDL fetch to find nothing.
bool X11EventsWaiting();
// Sleeps until the X connection has something to read or a signal was
// marked (true), or the time is up (false).
bool X11SleepUntilEvent(int timeout_ms);

}  // namespace gomoku::platform
