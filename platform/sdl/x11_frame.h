// The frame on an X display: an image in the window's own visual, sent with
// XPutImage (no shared memory, so no round trip to the server for a blink),
// its colours mapped from the palette into the window's colour map when its
// visual has one.
#pragma once

#include <SDL2/SDL.h>
#include <X11/Xlib.h>

#include <cstdint>
#include <string>

#include "frame_paint.h"

namespace gomoku::platform {

// After the window exists: false when it is not an X window, or when its
// colour map has no room for the colours (the reason then in `reason`).
bool OpenX11Frame(SDL_Window* window, std::string& reason);
bool X11FrameOpen();
// The display connection of the open frame.
Display* X11FrameDisplay();
// The frame at the window's size, its colours mapped from the palette.
Frame& X11Frame(int width_px, int height_px, const uint32_t* palette);
void ShowX11Area(const SurfaceRect& area);

// A window manager that follows the full-screen state of windows runs.
bool X11WindowManagerRuns();

}  // namespace gomoku::platform
