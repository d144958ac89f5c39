// The window that shows the picture: opening it, painting the changed part
// of the picture into its surface at a whole scale, and where the pointer is.
#pragma once

#include <SDL2/SDL.h>

#include "screen_state.h"
#include "letterbox.h"

namespace gomoku::platform {

struct ShownWindow {
  SDL_Window* window = nullptr;
  SDL_Surface* surface = nullptr;  // the window surface; stale after a resize
  Letterbox box{1, 0, 0};
  bool wholeFrame = true;          // borders and picture must be painted anew
  bool pointerVisible = false;
  bool swallowEnter = false;       // the Enter of an Alt+Enter, until released
  int buttons = 0;                 // as the button events left them, in event order
  int emptyReads = 0;              // input reads in a row that found nothing
};

extern ShownWindow shown;

// Opens the window once; without a display says so on stderr and exits 1.
void OpenWindow();
void Paint(const PixelRect& changed);
void ToggleFullscreen();
// The pointer is over this window point (in the window's own units).
void PointerAt(int windowX, int windowY);

}  // namespace gomoku::platform
