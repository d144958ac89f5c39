// The window's events: keys, the pointer, resizing and the close button,
// served into the input state whenever the program reads input or waits.
#pragma once

#include "platform/input_read.h"

namespace gomoku::platform {

// Events are served in the order they came, and serving stops after one
// that queues a key: the program reads that key before it sees what came
// after it (a key and a click typed while it was busy do not land in one
// poll, where the click would win). The rest is served once the keyboard is
// read with that key gone, at a wait, or when the pointer is shown.
// Unless fetchNow, reads within a millisecond of the last fetch, with no
// wait between, serve only what was fetched. Serving never paints: a frame
// the window asked to be painted anew is painted by the next present or wait.
void ServeQueuedEvents(bool fetchNow = false);
// The program reads input of this kind: what that read lets through of the
// events held back behind a key, then what the window system has.
void ServeEventsForRead(InputRead kind);
// Sleeps until an event arrives or the time is up, then serves the events
// and paints the frame anew if the window asked for it.
void WaitForEvents(int timeout_ms);

}  // namespace gomoku::platform
