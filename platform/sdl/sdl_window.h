// The window that shows the picture: opening it, painting the changed part
// of the picture into its frame (an image of the window's own pixels on an
// X display, SDL's window surface elsewhere), full screen, and where the
// pointer is.
#pragma once

#include <SDL2/SDL.h>

#include "letterbox.h"
#include "screen_state.h"

namespace gomoku::platform {

struct ShownWindow {
  SDL_Window* window = nullptr;
  SDL_Surface* surface = nullptr;  // the window surface off X; stale after a resize
  Letterbox box{};
  bool wholeFrame = true;          // borders and picture must be painted anew
  bool pointerVisible = false;
  bool swallowEnter = false;       // the Enter of an Alt+Enter, until released
  int buttons = 0;                 // as the button events left them, in event order
  int emptyReads = 0;              // input reads in a row that found nothing
  bool holdAfterKey = false;       // events behind a queued key wait (sdl_events.h)
  double lastFetch_s = -1;         // when events were last fetched from the window system
  // Full screen by hand, with no window manager to do it: where the window
  // stood before.
  bool coversScreen = false;
  SDL_Rect windowPlace{};
};

extern ShownWindow shown;

// Opens the window once; one line on stderr and exit 1 when it cannot, or
// when the display cannot show the 16 colours.
void OpenWindow();
// The window changed size: the frame follows.
void WindowResized();
void Paint(const PixelRect& changed);
void ToggleFullscreen();
// The pointer is over this window point (in the window's own units).
void PointerAt(int windowX, int windowY);

}  // namespace gomoku::platform
