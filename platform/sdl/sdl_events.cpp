#include "sdl_events.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "device.h"
#include "input_state.h"
#include "sdl_keys.h"
#include "sdl_window.h"
#include "x11_display.h"

namespace gomoku::platform {

namespace {

// Reads closer together than this, with no wait between, fetch nothing new.
constexpr double fetchInterval_s = 0.001;

int ButtonBit(uint8_t button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 4;
    default: return 0;
  }
}

bool IsEnter(SDL_Scancode scancode) { return scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER; }

void KeyPressed(const SDL_KeyboardEvent& key) {
  SetShiftFlags(ShiftFlagsForModifiers(key.keysym.mod));
  if (IsEnter(key.keysym.scancode)) {
    if (key.keysym.mod & KMOD_ALT) {
      if (!key.repeat && !shown.swallowEnter) ToggleFullscreen();
      shown.swallowEnter = true;
    }
    if (shown.swallowEnter) return;
  }
  const DosKey dos = DosKeyForKeyEvent(key.keysym.scancode, key.keysym.sym, key.keysym.mod);
  if (dos.length > 0) {
    QueueDosKey(dos.Text());
    shown.holdAfterKey = true;
  }
}

void Serve(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      DeviceEndProgram(0);
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: DeviceEndProgram(0);
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: WindowResized(); break;
        case SDL_WINDOWEVENT_EXPOSED: shown.wholeFrame = true; break;
        default: break;
      }
      break;
    case SDL_KEYDOWN:
      KeyPressed(event.key);
      break;
    case SDL_KEYUP:
      SetShiftFlags(ShiftFlagsForModifiers(event.key.keysym.mod));
      if (IsEnter(event.key.keysym.scancode)) shown.swallowEnter = false;
      break;
    case SDL_MOUSEMOTION:
      PointerAt(event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      PointerAt(event.button.x, event.button.y);
      const int bit = ButtonBit(event.button.button);
      shown.buttons = event.type == SDL_MOUSEBUTTONDOWN ? (shown.buttons | bit) : (shown.buttons & ~bit);
      SetPointerButtons(shown.buttons);
      break;
    }
    default:
      break;
  }
}

// Events already fetched from the window system, in order, up to one that
// queues a key.
void ServeFetched() {
  SDL_Event event;
  while (!shown.holdAfterKey && SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1)
    Serve(event);
}

}  // namespace

void ServeQueuedEvents(bool fetchNow, bool paintWhole) {
  if (!shown.holdAfterKey) {
    // The reads of one poll follow each other within microseconds: the
    // first looks at the window system for all of them.
    const double now_s = DeviceMonotonicSeconds();
    if (fetchNow || now_s - shown.lastFetch_s >= fetchInterval_s) {
      shown.lastFetch_s = now_s;
      if (!X11FrameOpen() || X11EventsWaiting()) SDL_PumpEvents();
    }
    ServeFetched();
  }
  if (paintWhole && shown.wholeFrame) Paint(noPixels);
}

void WaitForEvents(int timeout_ms) {
  // A wait is a later moment: what came after a held key is served now.
  shown.holdAfterKey = false;
  timeout_ms = std::max(timeout_ms, 1);
  if (X11FrameOpen()) {
    if (!SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) {
      if (X11SleepUntilEvent(timeout_ms)) SDL_PumpEvents();
    }
  } else {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, timeout_ms)) Serve(event);
  }
  shown.lastFetch_s = DeviceMonotonicSeconds();
  ServeFetched();
  if (shown.wholeFrame) Paint(noPixels);
}

}  // namespace gomoku::platform
