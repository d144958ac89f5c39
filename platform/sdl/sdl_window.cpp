#include "sdl_window.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "input_state.h"
#include "sdl_keys.h"

namespace gomoku::platform {

ShownWindow shown;

namespace {

// Room kept free for the window frame when choosing the first scale.
constexpr int frameAllowance_px = 64;

const char* ProgramName() { return program_invocation_short_name; }

[[noreturn]] void FailToStart(const char* reason) {
  std::fprintf(stderr, "%s: cannot open a window: %s\n", ProgramName(), reason);
  std::exit(1);
}

// SDL may pick a driver that shows nothing when no display is set; only a
// driver asked for on purpose may be one of those.
bool ShowsNothing(const char* driver) {
  return driver == nullptr || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

constexpr const char* noDisplay = "no display (DISPLAY and WAYLAND_DISPLAY are not set)";

bool IsSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

bool DriverChosenOnPurpose() {
  const char* hint = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  return hint != nullptr && *hint != '\0';
}

void RefreshSurface() {
  shown.surface = SDL_GetWindowSurface(shown.window);
  if (shown.surface == nullptr) {
    std::fprintf(stderr, "%s: the window has no surface: %s\n", ProgramName(), SDL_GetError());
    std::exit(1);
  }
  shown.wholeFrame = true;
}

void PaintWholeFrame() {
  shown.box = LetterboxFor(shown.surface->w, shown.surface->h, VisibleHeight_px());
  SDL_FillRect(shown.surface, nullptr, SDL_MapRGB(shown.surface->format, 0, 0, 0));
  shown.wholeFrame = false;
  screen.changed = noPixels;
}

}  // namespace

void Paint(const PixelRect& changed) {
  if (shown.surface == nullptr) RefreshSurface();
  const Letterbox box = LetterboxFor(shown.surface->w, shown.surface->h, VisibleHeight_px());
  const bool whole = shown.wholeFrame || box.scale != shown.box.scale || box.left_px != shown.box.left_px ||
                     box.top_px != shown.box.top_px;
  PixelRect rect = changed;
  if (whole) {
    PaintWholeFrame();
    rect = {0, 0, screenWidth_px - 1, VisibleHeight_px() - 1};
  }
  rect.bottom = std::min(rect.bottom, VisibleHeight_px() - 1);
  if (IsEmpty(rect)) return;

  uint32_t mapped[colourCount];
  for (int i = 0; i < colourCount; ++i) {
    const uint32_t v = screen.palette[i];
    mapped[i] = SDL_MapRGB(shown.surface->format, (v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
  }
  SurfaceRect area{};
  if (SDL_MUSTLOCK(shown.surface)) SDL_LockSurface(shown.surface);
  if (shown.surface->format->BytesPerPixel == 4) {
    area = PaintScaled(shown.box, rect, mapped, static_cast<uint32_t*>(shown.surface->pixels), shown.surface->pitch,
                       shown.surface->w, shown.surface->h);
  } else {
    // Uncommon surface formats: one filled block per picture pixel.
    area = ScaledRect(shown.box, rect, shown.surface->w, shown.surface->h);
    for (int y = rect.top; y <= rect.bottom; ++y)
      for (int x = rect.left; x <= rect.right; ++x) {
        SDL_Rect block{shown.box.left_px + x * shown.box.scale, shown.box.top_px + y * shown.box.scale, shown.box.scale, shown.box.scale};
        SDL_FillRect(shown.surface, &block, mapped[screen.pixels[y][x]]);
      }
  }
  if (SDL_MUSTLOCK(shown.surface)) SDL_UnlockSurface(shown.surface);
  if (whole) {
    SDL_UpdateWindowSurface(shown.window);
  } else if (area.width > 0) {
    const SDL_Rect update{area.x, area.y, area.width, area.height};
    SDL_UpdateWindowSurfaceRects(shown.window, &update, 1);
  }
}

void OpenWindow() {
  if (shown.window != nullptr) return;
  const bool onPurpose = DriverChosenOnPurpose();
  const bool x11 = IsSet("DISPLAY");
  const bool wayland = IsSet("WAYLAND_DISPLAY");
  if (!onPurpose && !x11 && !wayland) FailToStart(noDisplay);
  // With one kind of display set, trying the other only adds its complaints.
  if (!onPurpose && x11 != wayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, x11 ? "x11" : "wayland");
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || (!onPurpose && ShowsNothing(SDL_GetCurrentVideoDriver()))) {
    char reason[256];
    std::snprintf(reason, sizeof reason, "the display %s cannot be opened (%s)",
                  x11 ? std::getenv("DISPLAY") : std::getenv("WAYLAND_DISPLAY"), SDL_GetError());
    FailToStart(onPurpose ? SDL_GetError() : reason);
  }

  // On X11 the window surface is shared memory the server shows directly,
  // far cheaper than a renderer; other drivers may have no such surface.
  if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Rect usable{0, 0, screenWidth_px, screenHeight_px};
  SDL_GetDisplayUsableBounds(0, &usable);
  const int scale = ScaleToFit(usable.w, usable.h - frameAllowance_px, screenHeight_px);
  shown.window = SDL_CreateWindow(ProgramName(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, screenWidth_px * scale,
                              screenHeight_px * scale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (shown.window == nullptr) FailToStart(SDL_GetError());
  SDL_SetWindowMinimumSize(shown.window, screenWidth_px, screenHeight_px);
  SDL_StopTextInput();
  SDL_ShowCursor(shown.pointerVisible ? SDL_ENABLE : SDL_DISABLE);
  SetShiftFlags(ShiftFlagsForModifiers(SDL_GetModState()));
  RefreshSurface();
}

void PointerAt(int windowX, int windowY) {
  // Window coordinates are in points; the surface may have more pixels (HiDPI).
  int pointsW = 0, pointsH = 0;
  SDL_GetWindowSize(shown.window, &pointsW, &pointsH);
  if (shown.surface == nullptr || pointsW <= 0 || pointsH <= 0) return;
  const double sx = (windowX + 0.5) * shown.surface->w / pointsW;
  const double sy = (windowY + 0.5) * shown.surface->h / pointsH;
  const Letterbox box = LetterboxFor(shown.surface->w, shown.surface->h, VisibleHeight_px());
  const ScreenPoint point = ScreenPointOf(box, sx, sy, VisibleHeight_px());
  SetPointerPosition(point.x_px, point.y_px);
}

void ToggleFullscreen() {
  const bool full = SDL_GetWindowFlags(shown.window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(shown.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  shown.surface = nullptr;
  shown.wholeFrame = true;
}

}  // namespace gomoku::platform
