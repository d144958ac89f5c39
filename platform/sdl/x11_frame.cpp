#include "x11_frame.h"

#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <bit>
#include <map>
#include <vector>

#include "x11_errors.h"
#include "x11_visual.h"
#include "x11_window_manager.h"

namespace gomoku::platform {

namespace {

struct X11Window {
  Display* display = nullptr;
  Window window = 0;
  XVisualInfo visual{};
  Colormap colourMap = 0;
  GC gc = nullptr;
  XImage* image = nullptr;
  std::vector<uint8_t> data;
  Frame frame{};
  uint32_t mappedFor[colourCount]{};  // the palette the frame's colours were mapped from
  bool mapped = false;
  std::map<uint32_t, unsigned long> allocated;  // colour map cells by 0xRRGGBB
};

X11Window x11;

// True colour: each channel's level nearest the 8-bit value, at its mask.
uint32_t TrueColourPixel(uint32_t rgb) {
  uint32_t pixel = 0;
  const unsigned long masks[3] = {x11.visual.red_mask, x11.visual.green_mask, x11.visual.blue_mask};
  for (int channel = 0; channel < 3; ++channel) {
    const unsigned long mask = masks[channel];
    const uint32_t top = static_cast<uint32_t>(mask >> std::countr_zero(mask));
    const uint32_t value = (rgb >> (16 - 8 * channel)) & 0xFF;
    pixel |= ((value * top + 127) / 255) << std::countr_zero(mask);
  }
  return pixel;
}

// A read-only cell of the colour map holding the colour (the nearest the
// display can hold, for a fixed map); false when the map is full.
bool AllocateCell(uint32_t rgb, unsigned long& pixel) {
  if (const auto cell = x11.allocated.find(rgb); cell != x11.allocated.end()) {
    pixel = cell->second;
    return true;
  }
  XColor colour{};
  colour.red = static_cast<unsigned short>((rgb >> 16) * 257);
  colour.green = static_cast<unsigned short>(((rgb >> 8) & 0xFF) * 257);
  colour.blue = static_cast<unsigned short>((rgb & 0xFF) * 257);
  colour.flags = DoRed | DoGreen | DoBlue;
  if (XAllocColor(x11.display, x11.colourMap, &colour) == 0) return false;
  x11.allocated[rgb] = pixel = colour.pixel;
  return true;
}

uint32_t Distance(uint32_t a, uint32_t b) {
  uint32_t sum = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    sum += static_cast<uint32_t>(d * d);
  }
  return sum;
}

// With a colour map, blended colours take the nearest colour of the palette.
uint32_t NearestPaletteCell(uint32_t rgb) {
  int best = 0;
  for (int i = 1; i < colourCount; ++i)
    if (Distance(x11.mappedFor[i], rgb) < Distance(x11.mappedFor[best], rgb)) best = i;
  return x11.frame.mapped[best];
}

// Maps the palette into the frame's pixels; false when a colour map is full.
bool MapPalette(const uint32_t* palette) {
  if (x11.mapped && std::equal(palette, palette + colourCount, x11.mappedFor)) return true;
  for (int i = 0; i < colourCount; ++i) {
    if (UsesColourMap(x11.visual.c_class)) {
      unsigned long pixel = 0;
      if (!AllocateCell(palette[i], pixel)) return false;
      x11.frame.mapped[i] = static_cast<uint32_t>(pixel);
    } else {
      x11.frame.mapped[i] = TrueColourPixel(palette[i]);
    }
  }
  std::copy(palette, palette + colourCount, x11.mappedFor);
  x11.mapped = true;
  return true;
}

}  // namespace

bool OpenX11Frame(SDL_Window* window, std::string& reason) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  x11 = X11Window{};
  x11.display = info.info.x11.display;
  x11.window = info.info.x11.window;
  EndOnLostWindow(x11.window);
  XWindowAttributes attributes{};
  XGetWindowAttributes(x11.display, x11.window, &attributes);
  XVisualInfo wanted{};
  wanted.visualid = XVisualIDFromVisual(attributes.visual);
  int count = 0;
  XVisualInfo* found = XGetVisualInfo(x11.display, VisualIDMask, &wanted, &count);
  if (found == nullptr) return false;
  x11.visual = found[0];
  XFree(found);
  x11.colourMap = attributes.colormap;
  if (x11.visual.c_class != TrueColor && !UsesColourMap(x11.visual.c_class)) {
    reason = std::string("the window's visual (") + ClassName(x11.visual.c_class) + ") cannot show 16 colours";
    return false;
  }
  // The default colour map is always installed; its free cells take the 16
  // colours. A window of another visual has a map of its own, which the
  // window manager installs while the window has the focus, and which the
  // window installs itself where no window manager runs.
  const int screenNumber = XScreenNumberOfScreen(attributes.screen);
  if (UsesColourMap(x11.visual.c_class)) {
    if (attributes.visual == DefaultVisual(x11.display, screenNumber)) {
      x11.colourMap = DefaultColormap(x11.display, screenNumber);
      XSetWindowColormap(x11.display, x11.window, x11.colourMap);
    } else if (!WindowManagerRunsOn(x11.display)) {
      XInstallColormap(x11.display, x11.colourMap);
    }
  }
  if (!MapPalette(standardPalette)) {
    reason = "the display's colour map has no room for 16 colours";
    return false;
  }
  x11.gc = XCreateGC(x11.display, x11.window, 0, nullptr);
  x11.frame.mapRgb = [](uint32_t rgb) {
    return UsesColourMap(x11.visual.c_class) ? NearestPaletteCell(rgb) : TrueColourPixel(rgb);
  };
  x11.frame.showsBlends = x11.visual.c_class == TrueColor && TrueColourShowsExactly(x11.visual);
  return true;
}

bool X11FrameOpen() { return x11.display != nullptr; }

Frame& X11Frame(int width_px, int height_px, const uint32_t* palette) {
  width_px = std::max(width_px, 1);
  height_px = std::max(height_px, 1);
  if (x11.image == nullptr || x11.image->width != width_px || x11.image->height != height_px) {
    if (x11.image != nullptr) {
      x11.image->data = nullptr;  // the vector owns the pixels
      XDestroyImage(x11.image);
    }
    x11.image = XCreateImage(x11.display, x11.visual.visual, static_cast<unsigned>(x11.visual.depth), ZPixmap, 0,
                             nullptr, static_cast<unsigned>(width_px), static_cast<unsigned>(height_px), 32, 0);
    x11.data.assign(static_cast<size_t>(x11.image->bytes_per_line) * height_px, 0);
    x11.image->data = reinterpret_cast<char*>(x11.data.data());
    x11.image->byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    x11.frame.pixels = x11.data.data();
    x11.frame.pitch_bytes = x11.image->bytes_per_line;
    x11.frame.width_px = width_px;
    x11.frame.height_px = height_px;
    x11.frame.bytesPerPixel = x11.image->bits_per_pixel / 8;
  }
  // A full colour map keeps the colours it has; the boss screen's black and
  // the standard colours were taken at the start.
  MapPalette(palette);
  return x11.frame;
}

void ShowX11Area(const SurfaceRect& area) {
  if (area.width <= 0 || area.height <= 0) return;
  XPutImage(x11.display, x11.window, x11.gc, x11.image, area.x, area.y, area.x, area.y,
            static_cast<unsigned>(area.width), static_cast<unsigned>(area.height));
  XFlush(x11.display);
}

bool X11WindowManagerRuns() {
  return x11.display == nullptr || WindowManagerRunsOn(x11.display);  // not X: the compositor manages
}

Display* X11FrameDisplay() { return x11.display; }

}  // namespace gomoku::platform
