// The window's events: keys, the pointer, resizing and the close button,
// served into the input state whenever the program reads input or waits.
#pragma once

namespace gomoku::platform {

void ServeQueuedEvents();
// Sleeps until an event arrives or the time is up, then serves every event.
void WaitForEvents(int timeout_ms);

}  // namespace gomoku::platform
