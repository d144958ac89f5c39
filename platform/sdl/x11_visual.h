// The visual an X window gets, chosen before SDL opens the display: the one
// of the default screen that shows the 16 colours best (SDL's own choice can
// be one whose colour map shifts them, or one its window surface cannot
// serve at all: 8-bit colour maps, 30-bit depth).
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <string>

namespace gomoku::platform {

// Picks the visual and hands it to SDL for the window (unless
// SDL_VIDEO_X11_VISUALID or SDL_VIDEO_X11_WINDOW_VISUALID already names one),
// and looks whether a window manager runs. Without an X display to ask,
// nothing: SDL says why when it tries.
struct X11Start {
  std::string unusable;  // why no visual can show 16 colours; empty when one can
  bool windowManager = true;
};
X11Start PrepareX11Display();

// A true-colour visual of 8 bits a channel or more: any colour as it is.
bool TrueColourShowsExactly(const XVisualInfo& visual);

// Visual classes (PseudoColor, TrueColor, ...) by what they do.
bool UsesColourMap(int visualClass);
const char* ClassName(int visualClass);

}  // namespace gomoku::platform
