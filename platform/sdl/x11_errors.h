// What X errors end. Xlib's own handlers print the failed request and exit
// with status 1; here the window destroyed from outside (xdotool windowclose,
// a window manager that crashed) ends the program as its close button does,
// exit 0 and nothing said, and so does a display that went away, with one
// line. Any other error still goes to the handler that was there before.
#pragma once

#include <X11/Xlib.h>

namespace gomoku::platform {

void EndOnLostWindow(Window window);

}  // namespace gomoku::platform
