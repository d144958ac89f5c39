// The window itself: opening it, full screen (by the window manager or, with
// none, by hand), the pointer's visibility. The window owns its state here.
#pragma once

#include <SDL2/SDL.h>

namespace gomoku::platform {

// Opens the window once; one line on stderr and exit 1 when it cannot, or
// when the display cannot show the 16 colours.
void OpenWindow();
// The open window, or nullptr before OpenWindow.
SDL_Window* ShownWindow();
void ToggleFullscreen();
void ShowPointer(bool visible);

}  // namespace gomoku::platform
