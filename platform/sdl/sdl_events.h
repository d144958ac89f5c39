// The window's events: keys, the pointer, resizing and the close button,
// served into the input state whenever the program reads input or waits.
#pragma once

namespace gomoku::platform {

// Events are served in the order they came, and serving stops after one
// that queues a key: the program reads that key before it sees what came
// after it (a key and a click typed while it was busy do not land in one
// poll, where the click would win). The rest is served once the keyboard is
// read with that key gone, at a wait, or when the pointer is shown.
// Unless fetchNow, reads within a millisecond of the last fetch, with no
// wait between, serve only what was fetched. With paintWhole the frame is
// painted anew when the window asked for it (exposed, resized).
void ServeQueuedEvents(bool fetchNow = false, bool paintWhole = true);
// Sleeps until an event arrives or the time is up, then serves the events.
void WaitForEvents(int timeout_ms);

}  // namespace gomoku::platform
