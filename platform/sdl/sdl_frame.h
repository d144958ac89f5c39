// The frame the window shows (an image of the window's own pixels on an X
// display, SDL's window surface elsewhere) and the picture painted into it,
// letterboxed. The frame owns its state here.
#pragma once

#include <SDL2/SDL.h>

#include "letterbox.h"
#include "screen_state.h"

namespace gomoku::platform {

// The window is open: the frame is made for it and painted whole with the
// next picture.
void OpenFrame(SDL_Window* window);
// The window changed size: the frame follows.
void FrameResized();
// The window system lost what the window showed: painted anew soon.
void FrameExposed();
// Paints the changed part of the picture (all of it after a resize or an
// exposure) and shows it.
void Paint(const ScreenState& picture, const PixelRect& changed);
// The whole frame again from the last picture painted, if the window asked.
void RepaintIfExposed();
// The pixel of the last picture painted under a window point (in the
// window's own units); false before the first picture.
bool PicturePointAt(int windowX, int windowY, ScreenPoint& point);

}  // namespace gomoku::platform
