#include "x11_errors.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace gomoku::platform {

namespace {

Window ownWindow = 0;
XErrorHandler previousHandler = nullptr;

int EndIfWindowGone(Display* display, XErrorEvent* error) {
  // A request on a destroyed window fails as a bad window or, for drawing
  // and images, a bad drawable, naming the window.
  const bool gone = (error->error_code == BadWindow || error->error_code == BadDrawable) &&
                    error->resourceid == ownWindow;
  if (gone) std::exit(0);
  return previousHandler != nullptr ? previousHandler(display, error) : 0;
}

[[noreturn]] int EndOnLostDisplay(Display*) {
  std::fprintf(stderr, "%s: the display went away\n", program_invocation_short_name);
  std::exit(0);
}

}  // namespace

void EndOnLostWindow(Window window) {
  ownWindow = window;
  previousHandler = XSetErrorHandler(EndIfWindowGone);
  XSetIOErrorHandler(EndOnLostDisplay);
}

}  // namespace gomoku::platform
