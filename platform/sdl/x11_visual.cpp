#include "x11_visual.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <bit>
#include <cstdio>
#include <cstdlib>

#include "screen_state.h"
#include "x11_window_manager.h"

namespace gomoku::platform {

namespace {

constexpr int bitsPerChannel = 8;
constexpr const char* windowVisualVariable = "SDL_VIDEO_X11_WINDOW_VISUALID";

bool IsSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

int ChannelBits(unsigned long mask) { return std::popcount(mask); }

// Higher is better; below 0 the visual cannot show the colours at all. The
// screen's own depth comes first: a deeper window is shown at that depth
// anyway. Then what shows each colour exactly (8 bits or more a channel, or
// a colour map of 8-bit entries with room for 16), then true colour, which
// needs no colour map, then the screen's default visual.
int Score(const XVisualInfo& v, int defaultDepth, VisualID defaultVisual) {
  bool exact = false;
  if (v.c_class == TrueColor) {
    exact = TrueColourShowsExactly(v);
  } else if (v.c_class == PseudoColor) {
    if (v.colormap_size < colourCount) return -1;
    exact = v.bits_per_rgb >= bitsPerChannel;
  } else if (v.c_class != StaticColor) {
    return -1;  // grey scales, and direct colour, whose ramps shift the colours
  }
  return (v.depth == defaultDepth) * 8 + exact * 4 + (v.c_class == TrueColor) * 2 + (v.visualid == defaultVisual);
}

}  // namespace

bool TrueColourShowsExactly(const XVisualInfo& v) {
  return ChannelBits(v.red_mask) >= bitsPerChannel && ChannelBits(v.green_mask) >= bitsPerChannel &&
         ChannelBits(v.blue_mask) >= bitsPerChannel;
}

bool UsesColourMap(int visualClass) { return visualClass == PseudoColor || visualClass == StaticColor; }

const char* ClassName(int visualClass) {
  switch (visualClass) {
    case StaticGray: return "fixed grey";
    case GrayScale: return "grey";
    case StaticColor: return "fixed colour";
    case PseudoColor: return "colour map";
    case TrueColor: return "true colour";
    case DirectColor: return "direct colour";
    default: return "unknown";
  }
}

X11Start PrepareX11Display() {
  X11Start start;
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return start;
  start.windowManager = WindowManagerRunsOn(display);
  // SDL keeps its own visual for the display (it takes no colour-map display)
  // and gives the window the one named here, unless asked for another.
  if (!IsSet("SDL_VIDEO_X11_VISUALID") && !IsSet(windowVisualVariable)) {
    const int screenNumber = DefaultScreen(display);
    XVisualInfo wanted{};
    wanted.screen = screenNumber;
    int count = 0;
    XVisualInfo* visuals = XGetVisualInfo(display, VisualScreenMask, &wanted, &count);
    const int defaultDepth = DefaultDepth(display, screenNumber);
    const VisualID defaultVisual = XVisualIDFromVisual(DefaultVisual(display, screenNumber));
    const XVisualInfo* best = nullptr;
    for (int i = 0; i < count; ++i) {
      const int score = Score(visuals[i], defaultDepth, defaultVisual);
      if (score >= 0 && (best == nullptr || score > Score(*best, defaultDepth, defaultVisual))) best = &visuals[i];
    }
    if (best != nullptr) {
      char id[32];
      std::snprintf(id, sizeof id, "0x%lx", static_cast<unsigned long>(best->visualid));
      setenv(windowVisualVariable, id, 1);
    } else {
      char text[160];
      std::snprintf(text, sizeof text, "the display (%d bits, %s) has no visual that shows 16 colours", defaultDepth,
                    ClassName(DefaultVisual(display, screenNumber)->c_class));
      start.unusable = text;
    }
    if (visuals != nullptr) XFree(visuals);
  }
  XCloseDisplay(display);
  return start;
}

}  // namespace gomoku::platform
