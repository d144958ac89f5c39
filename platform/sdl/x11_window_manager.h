// Whether a window manager runs on an X display: none takes a window to
// full screen, and none installs a window's own colour map.
#pragma once

#include <X11/Xlib.h>

namespace gomoku::platform {

bool WindowManagerRunsOn(Display* display);

}  // namespace gomoku::platform
