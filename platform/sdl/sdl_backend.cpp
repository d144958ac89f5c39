// The SDL2 backend: the picture in a resizable window at a whole scale,
// keys from key events, the pointer, and waits that sleep in the event loop.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <unistd.h>

#include "platform/device.h"
#include "platform/input_state.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/screen_state.h"

namespace {

// Room kept free for the window frame when choosing the first scale.
constexpr int frameAllowance_px = 64;
// A clock loop wakes this often: rare enough to cost well under 1 % of a
// core, often enough that a 0.1 s pause ends within 10 ms of its time.
constexpr int briefWait_ms = 10;
// Input read this many times in a row with nothing found and no wait in
// between is a busy loop: later reads sleep a millisecond.
constexpr int busyReadLimit = 200;
constexpr int longestEventWait_ms = 100;

struct Window {
  SDL_Window* window = nullptr;
  SDL_Surface* surface = nullptr;  // the window surface; stale after a resize
  Letterbox box{1, 0, 0};
  bool wholeFrame = true;          // borders and picture must be painted anew
  bool pointerVisible = false;
  bool swallowEnter = false;       // the Enter of an Alt+Enter, until released
  int buttons = 0;                 // as the button events left them, in event order
  int emptyReads = 0;
};

Window w;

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
  w.surface = SDL_GetWindowSurface(w.window);
  if (w.surface == nullptr) {
    std::fprintf(stderr, "%s: the window has no surface: %s\n", ProgramName(), SDL_GetError());
    std::exit(1);
  }
  w.wholeFrame = true;
}

void PaintWholeFrame() {
  w.box = LetterboxFor(w.surface->w, w.surface->h, VisibleHeight_px());
  SDL_FillRect(w.surface, nullptr, SDL_MapRGB(w.surface->format, 0, 0, 0));
  w.wholeFrame = false;
  screen.changed = noPixels;
}

void Paint(const PixelRect& changed) {
  if (w.surface == nullptr) RefreshSurface();
  const Letterbox box = LetterboxFor(w.surface->w, w.surface->h, VisibleHeight_px());
  const bool whole = w.wholeFrame || box.scale != w.box.scale || box.left_px != w.box.left_px ||
                     box.top_px != w.box.top_px;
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
    mapped[i] = SDL_MapRGB(w.surface->format, (v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
  }
  SurfaceRect area{};
  if (SDL_MUSTLOCK(w.surface)) SDL_LockSurface(w.surface);
  if (w.surface->format->BytesPerPixel == 4) {
    area = PaintScaled(w.box, rect, mapped, static_cast<uint32_t*>(w.surface->pixels), w.surface->pitch,
                       w.surface->w, w.surface->h);
  } else {
    // Uncommon surface formats: one filled block per picture pixel.
    area = ScaledRect(w.box, rect, w.surface->w, w.surface->h);
    for (int y = rect.top; y <= rect.bottom; ++y)
      for (int x = rect.left; x <= rect.right; ++x) {
        SDL_Rect block{w.box.left_px + x * w.box.scale, w.box.top_px + y * w.box.scale, w.box.scale, w.box.scale};
        SDL_FillRect(w.surface, &block, mapped[screen.pixels[y][x]]);
      }
  }
  if (SDL_MUSTLOCK(w.surface)) SDL_UnlockSurface(w.surface);
  if (whole) {
    SDL_UpdateWindowSurface(w.window);
  } else if (area.width > 0) {
    const SDL_Rect update{area.x, area.y, area.width, area.height};
    SDL_UpdateWindowSurfaceRects(w.window, &update, 1);
  }
}

void PointerAt(int windowX, int windowY) {
  // Window coordinates are in points; the surface may have more pixels (HiDPI).
  int pointsW = 0, pointsH = 0;
  SDL_GetWindowSize(w.window, &pointsW, &pointsH);
  if (w.surface == nullptr || pointsW <= 0 || pointsH <= 0) return;
  const double sx = (windowX + 0.5) * w.surface->w / pointsW;
  const double sy = (windowY + 0.5) * w.surface->h / pointsH;
  const Letterbox box = LetterboxFor(w.surface->w, w.surface->h, VisibleHeight_px());
  const ScreenPoint point = ScreenPointOf(box, sx, sy, VisibleHeight_px());
  SetPointerPosition(point.x_px, point.y_px);
}

int ButtonBit(uint8_t button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 4;
    default: return 0;
  }
}

bool IsEnter(SDL_Scancode scancode) { return scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER; }

void ToggleFullscreen() {
  const bool full = SDL_GetWindowFlags(w.window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(w.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  w.surface = nullptr;
  w.wholeFrame = true;
}

void KeyPressed(const SDL_KeyboardEvent& key) {
  SetShiftFlags(ShiftFlagsForModifiers(key.keysym.mod));
  if (IsEnter(key.keysym.scancode)) {
    if (key.keysym.mod & KMOD_ALT) {
      if (!key.repeat && !w.swallowEnter) ToggleFullscreen();
      w.swallowEnter = true;
    }
    if (w.swallowEnter) return;
  }
  const DosKey dos = DosKeyForKeyEvent(key.keysym.scancode, key.keysym.sym, key.keysym.mod);
  if (dos.length > 0) QueueDosKey(dos.Text());
}

void Serve(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      DeviceEndProgram(0);
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: DeviceEndProgram(0);
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: w.surface = nullptr; w.wholeFrame = true; break;
        case SDL_WINDOWEVENT_EXPOSED: w.wholeFrame = true; break;
        default: break;
      }
      break;
    case SDL_KEYDOWN:
      KeyPressed(event.key);
      break;
    case SDL_KEYUP:
      SetShiftFlags(ShiftFlagsForModifiers(event.key.keysym.mod));
      if (IsEnter(event.key.keysym.scancode)) w.swallowEnter = false;
      break;
    case SDL_MOUSEMOTION:
      PointerAt(event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      PointerAt(event.button.x, event.button.y);
      const int bit = ButtonBit(event.button.button);
      w.buttons = event.type == SDL_MOUSEBUTTONDOWN ? (w.buttons | bit) : (w.buttons & ~bit);
      SetPointerButtons(w.buttons);
      break;
    }
    default:
      break;
  }
}

void ServeQueued() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Serve(event);
  if (w.wholeFrame || w.surface == nullptr) Paint(noPixels);
}

// Sleeps until an event arrives or the time is up, then serves every event.
void WaitForEvents(int timeout_ms) {
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, std::max(timeout_ms, 1))) Serve(event);
  ServeQueued();
  w.emptyReads = 0;
}

}  // namespace

void DeviceOpen() {
  if (w.window != nullptr) return;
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

  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Rect usable{0, 0, screenWidth_px, screenHeight_px};
  SDL_GetDisplayUsableBounds(0, &usable);
  const int scale = ScaleToFit(usable.w, usable.h - frameAllowance_px, screenHeight_px);
  w.window = SDL_CreateWindow(ProgramName(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, screenWidth_px * scale,
                              screenHeight_px * scale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (w.window == nullptr) FailToStart(SDL_GetError());
  SDL_SetWindowMinimumSize(w.window, screenWidth_px, screenHeight_px);
  SDL_StopTextInput();
  SDL_ShowCursor(w.pointerVisible ? SDL_ENABLE : SDL_DISABLE);
  SetShiftFlags(ShiftFlagsForModifiers(SDL_GetModState()));
  RefreshSurface();
  ServeQueued();
}

void DeviceInputRead(InputRead) {
  DeviceOpen();
  ServeQueued();
  if (KeyWaiting() || PointerChangePending()) {
    w.emptyReads = 0;
  } else if (++w.emptyReads > busyReadLimit) {
    WaitForEvents(1);
  }
}

void DevicePresent(const PixelRect& changed) {
  DeviceOpen();
  Paint(changed);
}

void DeviceWaitUntil(double deadline_s, bool endOnKey) {
  DeviceOpen();
  for (;;) {
    const double left_s = deadline_s - DeviceMonotonicSeconds();
    if (left_s <= 0 || (endOnKey && KeyWaiting())) return;
    WaitForEvents(std::min(static_cast<int>(std::ceil(left_s * 1000)), longestEventWait_ms));
  }
}

void DeviceWaitBriefly() {
  DeviceOpen();
  WaitForEvents(briefWait_ms);
}

double DeviceMonotonicSeconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec + now.tv_nsec / 1e9;
}

double DeviceTimeOfDay() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + std::min(local.tm_sec, 59) + now.tv_nsec / 1e9;
}

void DeviceShowPointer(bool visible) {
  w.pointerVisible = visible;
  if (w.window != nullptr) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void DeviceEndProgram(int exitCode) {
  if (w.window != nullptr) SDL_DestroyWindow(w.window);
  w.window = nullptr;
  SDL_Quit();
  std::exit(exitCode);
}

void DeviceInterruptServed(int, const Registers&, const Registers&) {}

// The process has no DOS memory arena: what the system has free stands in.
long FreeArrayBytes() {
  const long pages = sysconf(_SC_AVPHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  return pages > 0 && pageSize > 0 ? pages * pageSize : 0;
}

long FreeTextBytes() { return FreeArrayBytes(); }
