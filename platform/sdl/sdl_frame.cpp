/*
 * Paints the program's picture, scaled and letterboxed, into a frame of window pixels and sends
 * the touched area to the window. The frame comes from the X11 image when one is open, otherwise
 * from SDL's window surface, fetched again once a resize has dropped it. Resizes and exposures
 * only raise a flag, and the next paint then redraws borders and picture. OpenFrame must come
 * first, since the rest works on the window it stores.
 */
#include "sdl_frame.h"

#include <algorithm>
#include <bit>

#include "frame_paint.h"
#include "sdl_failure.h"
#include "x11_frame.h"

namespace gomoku::platform {

namespace {

struct FrameState {
  SDL_Window* window = nullptr;
  SDL_Surface* surface = nullptr;  // the window surface off X; stale after a resize
  Frame surfaceFrame{};
  Letterbox box{};
  bool wholeFrame = true;  // borders and picture must be painted anew
  // Not owned: repaints and pointer lookups read it after Paint returns, so the picture must
  // outlive them.
  const ScreenState* lastPicture = nullptr;
};

FrameState shown;

// Counts the mask's bits: 0xF800 has five, so a 16-bit surface fails.
bool ShowsEightBits(uint32_t channelMask) { return std::popcount(channelMask) >= 8; }

// Off X the frame is SDL's window surface, in whatever format it has.
Frame& SurfaceFrame(const uint32_t* palette) {
  Frame& frame = shown.surfaceFrame;
  if (shown.surface == nullptr) {
    shown.surface = SDL_GetWindowSurface(shown.window);
    if (shown.surface == nullptr) FailToStart(SDL_GetError());
    shown.wholeFrame = true;
    const SDL_PixelFormat* format = shown.surface->format;
    frame.pixels = static_cast<uint8_t*>(shown.surface->pixels);
    frame.pitch_bytes = shown.surface->pitch;
    frame.width_px = shown.surface->w;
    frame.height_px = shown.surface->h;
    frame.bytesPerPixel = format->BytesPerPixel;
    // Holds the surface's own format, so it is good only as long as that surface. 0xAA5500 splits
    // into 0xAA, 0x55 and 0x00.
    frame.mapRgb = [format](uint32_t rgb) { return SDL_MapRGB(format, rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF); };
    frame.showsBlends = format->palette == nullptr && ShowsEightBits(format->Rmask) &&
                        ShowsEightBits(format->Gmask) && ShowsEightBits(format->Bmask);
  }
  for (int i = 0; i < colourCount; ++i) frame.mapped[i] = frame.mapRgb(palette[i]);
  return frame;
}

Frame& CurrentFrame(const uint32_t* palette) {
  if (!X11FrameOpen()) return SurfaceFrame(palette);
  int width = 0, height = 0;
  SDL_GetWindowSize(shown.window, &width, &height);
  return X11Frame(width, height, palette);
}

void Show(const Frame& frame, const SurfaceRect& area, bool whole) {
  if (X11FrameOpen()) {
    ShowX11Area(whole ? SurfaceRect{0, 0, frame.width_px, frame.height_px} : area);
  } else if (whole) {
    SDL_UpdateWindowSurface(shown.window);
  } else if (area.width > 0) {
    const SDL_Rect update{area.x, area.y, area.width, area.height};
    SDL_UpdateWindowSurfaceRects(shown.window, &update, 1);
  }
}

}  // namespace

void OpenFrame(SDL_Window* window) {
  shown.window = window;
  CurrentFrame(standardPalette);
  shown.wholeFrame = true;
}

void FrameResized() {
  // SDL owns the surface, so the pointer is dropped, not freed.
  shown.surface = nullptr;
  shown.wholeFrame = true;
}

void FrameExposed() { shown.wholeFrame = true; }

void Paint(const ScreenState& picture, const PixelRect& changed) {
  shown.lastPicture = &picture;
  Frame& frame = CurrentFrame(picture.palette);
  const int visibleHeight_px = VisibleHeight_px(picture);
  const Letterbox box = LetterboxFor(frame.width_px, frame.height_px, visibleHeight_px);
  // The box also depends on the picture's visible height, so it can move without a resize and
  // leave old pixels in the borders.
  const bool whole = shown.wholeFrame || box != shown.box;
  PixelRect rect = changed;
  const bool locked = shown.surface != nullptr && SDL_MUSTLOCK(shown.surface) && SDL_LockSurface(shown.surface) == 0;
  if (whole) {
    FillFrame(frame, frame.mapRgb(0));
    shown.box = box;
    shown.wholeFrame = false;
    // Edges are inclusive, hence the minus ones.
    rect = {0, 0, screenWidth_px - 1, visibleHeight_px - 1};
  }
  rect.bottom = std::min(rect.bottom, visibleHeight_px - 1);
  const SurfaceRect area = IsEmpty(rect) ? SurfaceRect{0, 0, 0, 0} : PaintScaled(picture, box, rect, frame);
  if (locked) SDL_UnlockSurface(shown.surface);
  Show(frame, area, whole);
}

void RepaintIfExposed() {
  // The empty change is enough: the raised flag makes Paint widen it to the whole picture.
  if (shown.wholeFrame && shown.lastPicture != nullptr) Paint(*shown.lastPicture, noPixels);
}

bool PicturePointAt(int windowX, int windowY, ScreenPoint& point) {
  // Window coordinates are in points; the frame may have more pixels (HiDPI).
  int pointsW = 0, pointsH = 0;
  SDL_GetWindowSize(shown.window, &pointsW, &pointsH);
  // Before the first picture nothing is shown to point at.
  if (pointsW <= 0 || pointsH <= 0 || shown.lastPicture == nullptr) return false;
  const ScreenState& picture = *shown.lastPicture;
  const Frame& frame = CurrentFrame(picture.palette);
  // The half aims at the point's centre: with 640 points across 1280 pixels, point 10 gives 10.5 *
  // 2 = 21.
  const double fx = (windowX + 0.5) * frame.width_px / pointsW;
  const double fy = (windowY + 0.5) * frame.height_px / pointsH;
  const int visibleHeight_px = VisibleHeight_px(picture);
  point = ScreenPointOf(LetterboxFor(frame.width_px, frame.height_px, visibleHeight_px), fx, fy, visibleHeight_px);
  return true;
}

}  // namespace gomoku::platform
