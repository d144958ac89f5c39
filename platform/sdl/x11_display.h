// What the window needs of an X display beyond SDL: a visual that shows the
// 16 colours (SDL's own choice can be one whose colour map shifts them, or one
// its window surface cannot serve at all: 8-bit colour maps, 30-bit depth),
// a frame in the window's own pixel format sent with XPutImage (no shared
// memory, so no round trip to the server for a blink), and whether a window
// manager runs (none takes a window to full screen without one).
#pragma once

#include <SDL2/SDL.h>

#include <string>

#include "letterbox.h"

namespace gomoku::platform {

// Before SDL opens the display: picks the visual of the default screen that
// shows the colours best and hands it to SDL for the window (unless
// SDL_VIDEO_X11_VISUALID or SDL_VIDEO_X11_WINDOW_VISUALID already names one),
// and looks whether a window manager runs. Without an X
// display to ask, nothing: SDL says why when it tries.
struct X11Start {
  std::string unusable;  // why no visual can show 16 colours; empty when one can
  bool windowManager = true;
};
X11Start PrepareX11Display();

// After the window exists: false when it is not an X window, or when its
// colour map has no room for the colours (the reason then in `reason`).
bool OpenX11Frame(SDL_Window* window, std::string& reason);
bool X11FrameOpen();
// The frame at the window's size, its colours mapped from the palette.
Frame& X11Frame(int width_px, int height_px);
void ShowX11Area(const SurfaceRect& area);

// A window manager that follows the full-screen state of windows runs.
bool X11WindowManagerRuns();

// The X connection has sent something SDL has not fetched yet: one look at
// the socket, far cheaper than having SDL fetch to find nothing.
bool X11EventsWaiting();
// Sleeps until the X connection has something to read (true) or the time
// is up (false).
bool X11SleepUntilEvent(int timeout_ms);

}  // namespace gomoku::platform
