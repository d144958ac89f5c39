#include "x11_window_manager.h"

#include <X11/Xatom.h>

namespace gomoku::platform {

namespace {

// A window manager may end between two requests: the error of asking about
// its window is expected, and must not reach the handler that ends the
// process.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

Window PropertyWindow(Display* display, Window of, Atom property) {
  Atom type = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* value = nullptr;
  Window found = 0;
  XSync(display, False);
  const auto previous = XSetErrorHandler(IgnoreError);
  if (XGetWindowProperty(display, of, property, 0, 1, False, XA_WINDOW, &type, &format, &items, &after, &value) ==
          Success &&
      type == XA_WINDOW && format == 32 && items == 1)
    found = *reinterpret_cast<Window*>(value);
  XSync(display, False);
  XSetErrorHandler(previous);
  if (value != nullptr) XFree(value);
  return found;
}

}  // namespace

bool WindowManagerRunsOn(Display* display) {
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  // A window manager that has gone leaves its property on the root window
  // behind; the window it names answers for itself only while it runs.
  const Window named = PropertyWindow(display, DefaultRootWindow(display), check);
  return named != 0 && PropertyWindow(display, named, check) == named;
}

}  // namespace gomoku::platform
