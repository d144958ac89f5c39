#include "sdl_window.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "input_state.h"
#include "sdl_failure.h"
#include "sdl_frame.h"
#include "screen_state.h"
#include "sdl_keys.h"
#include "window_icon.h"
#include "x11_frame.h"
#include "x11_visual.h"

namespace gomoku::platform {

namespace {

struct WindowState {
  SDL_Window* window = nullptr;
  bool pointerVisible = false;
  // Full screen by hand, with no window manager to do it: where the window
  // stood before.
  bool coversScreen = false;
  SDL_Rect windowPlace{};
};

WindowState shown;

// Room kept free for a window manager's frame when choosing the first size.
constexpr int frameAllowance_px = 64;

const char* Title() { return WindowTitle().empty() ? program_invocation_short_name : WindowTitle().c_str(); }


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

bool DriverIs(const char* name) {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && std::strcmp(driver, name) == 0;
}

// Task bars and window lists show the game's own icon.
void SetIcon(SDL_Window* window) {
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint32_t*>(windowIcon + 2), windowIconSize_px, windowIconSize_px, 32,
      windowIconSize_px * 4, SDL_PIXELFORMAT_ARGB8888);
  if (icon == nullptr) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace

void OpenWindow() {
  if (shown.window != nullptr) return;
  const bool onPurpose = DriverChosenOnPurpose();
  const bool x11 = IsSet("DISPLAY");
  const bool wayland = IsSet("WAYLAND_DISPLAY");
  if (!onPurpose && !x11 && !wayland) FailToStart(noDisplay);
  // With one kind of display set, trying the other only adds its complaints.
  if (!onPurpose && x11 != wayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, x11 ? "x11" : "wayland");
  const X11Start x11Start = x11 ? PrepareX11Display() : X11Start{};
  // SDL would turn SIGINT and SIGTERM into a quit event, seen only when it
  // next fetches events, which a sleeping program does only for input.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The program reads keys, never composed text: the input method SDL
  // opens need not parse the locale's table of compose sequences, which
  // takes longer than all the rest of opening the display.
  if (x11) setenv("XCOMPOSEFILE", "/dev/null", 1);
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || (!onPurpose && ShowsNothing(SDL_GetCurrentVideoDriver()))) {
    char reason[256];
    std::snprintf(reason, sizeof reason, "the display %s cannot be opened (%s)",
                  x11 ? std::getenv("DISPLAY") : std::getenv("WAYLAND_DISPLAY"), SDL_GetError());
    FailToStart(onPurpose ? SDL_GetError() : reason);
  }
  const bool onX = DriverIs("x11");
  if (onX && !x11Start.unusable.empty()) FailToStart(x11Start.unusable.c_str());

  SDL_Rect usable{0, 0, screenWidth_px, screenHeight_px};
  SDL_GetDisplayUsableBounds(0, &usable);
  const int allowance = onX && !x11Start.windowManager ? 0 : frameAllowance_px;
  const WindowSize size = WindowSizeFor(usable.w, usable.h - allowance, screenHeight_px);
  // Hidden until its minimum size is set: on a shown window SDL waits up to
  // a tenth of a second for a window manager to answer the change.
  shown.window = SDL_CreateWindow(Title(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width_px,
                                  size.height_px, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  if (shown.window == nullptr) FailToStart(SDL_GetError());
  SetIcon(shown.window);
  SDL_SetWindowMinimumSize(shown.window, std::min(screenWidth_px, size.width_px),
                           std::min(screenHeight_px, size.height_px));
  std::string unusable;
  if (onX && !OpenX11Frame(shown.window, unusable) && !unusable.empty()) FailToStart(unusable.c_str());
  SDL_ShowWindow(shown.window);
  SDL_StopTextInput();
  SDL_ShowCursor(shown.pointerVisible ? SDL_ENABLE : SDL_DISABLE);
  SetShiftFlags(ShiftFlagsForModifiers(SDL_GetModState()));
  OpenFrame(shown.window);
}

SDL_Window* ShownWindow() { return shown.window; }

void ShowPointer(bool visible) {
  shown.pointerVisible = visible;
  if (shown.window != nullptr) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void ToggleFullscreen() {
  if (shown.coversScreen) {
    SDL_SetWindowSize(shown.window, shown.windowPlace.w, shown.windowPlace.h);
    SDL_SetWindowPosition(shown.window, shown.windowPlace.x, shown.windowPlace.y);
    shown.coversScreen = false;
  } else if (SDL_GetWindowFlags(shown.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) {
    SDL_SetWindowFullscreen(shown.window, 0);
  } else if (X11FrameOpen() && !X11WindowManagerRuns()) {
    // Nobody follows a full-screen request: the window covers the screen itself.
    SDL_GetWindowPosition(shown.window, &shown.windowPlace.x, &shown.windowPlace.y);
    SDL_GetWindowSize(shown.window, &shown.windowPlace.w, &shown.windowPlace.h);
    SDL_Rect bounds{};
    SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(shown.window), 0), &bounds);
    SDL_SetWindowPosition(shown.window, bounds.x, bounds.y);
    SDL_SetWindowSize(shown.window, bounds.w, bounds.h);
    SDL_RaiseWindow(shown.window);
    shown.coversScreen = true;
  } else {
    SDL_SetWindowFullscreen(shown.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
  FrameResized();
}

}  // namespace gomoku::platform
