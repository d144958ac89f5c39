#include "sdl_events.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "device.h"
#include "input_state.h"
#include "sdl_frame.h"
#include "sdl_keys.h"
#include "sdl_window.h"
#include "x11_events.h"
#include "x11_frame.h"

namespace gomoku::platform {

namespace {

// Reads closer together than this, with no wait between, fetch nothing new.
constexpr double fetchInterval_s = 0.001;

struct EventState {
  bool swallowEnter = false;  // the Enter of an Alt+Enter, until released
  int buttons = 0;            // as the button events left them, in event order
  bool holdAfterKey = false;  // events behind a queued key wait (sdl_events.h)
  double lastFetch_s = -1;    // when events were last fetched from the window system
};

EventState events;

bool ReadsKeyboard(InputRead kind) {
  return kind == InputRead::ConsoleInput || kind == InputRead::ReadKeyNoWait || kind == InputRead::WaitSecondsOrKey;
}

void PointerAt(int windowX, int windowY) {
  ScreenPoint point{};
  if (PicturePointAt(windowX, windowY, point)) SetPointerPosition(point.x_px, point.y_px);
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

void KeyPressed(const SDL_KeyboardEvent& key) {
  SetShiftFlags(ShiftFlagsForModifiers(key.keysym.mod));
  if (IsEnter(key.keysym.scancode)) {
    if (key.keysym.mod & KMOD_ALT) {
      if (!key.repeat && !events.swallowEnter) ToggleFullscreen();
      events.swallowEnter = true;
    }
    if (events.swallowEnter) return;
  }
  const DosKey dos = DosKeyForKeyEvent(key.keysym.scancode, key.keysym.sym, key.keysym.mod);
  if (dos.length > 0) {
    QueueDosKey(dos.Text());
    events.holdAfterKey = true;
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
        case SDL_WINDOWEVENT_RESIZED: FrameResized(); break;
        case SDL_WINDOWEVENT_EXPOSED: FrameExposed(); break;
        default: break;
      }
      break;
    case SDL_KEYDOWN:
      KeyPressed(event.key);
      break;
    case SDL_KEYUP:
      SetShiftFlags(ShiftFlagsForModifiers(event.key.keysym.mod));
      if (IsEnter(event.key.keysym.scancode)) events.swallowEnter = false;
      break;
    case SDL_MOUSEMOTION:
      PointerAt(event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      PointerAt(event.button.x, event.button.y);
      const int bit = ButtonBit(event.button.button);
      events.buttons = event.type == SDL_MOUSEBUTTONDOWN ? (events.buttons | bit) : (events.buttons & ~bit);
      SetPointerButtons(events.buttons);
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
  while (!events.holdAfterKey && SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1)
    Serve(event);
}

}  // namespace

void ServeQueuedEvents(bool fetchNow) {
  if (events.holdAfterKey) return;
  // The reads of one poll follow each other within microseconds: the first
  // looks at the window system for all of them.
  const double now_s = DeviceMonotonicSeconds();
  if (fetchNow || now_s - events.lastFetch_s >= fetchInterval_s) {
    events.lastFetch_s = now_s;
    if (!X11FrameOpen() || X11EventsWaiting()) SDL_PumpEvents();
  }
  ServeFetched();
}

void ServeEventsForRead(InputRead kind) {
  // The key held back behind is read: what came after it is next.
  if ((ReadsKeyboard(kind) && !KeyWaiting()) || kind == InputRead::PointerShown) events.holdAfterKey = false;
  // Whatever the window system has by the time the pointer is shown came
  // before: it must be served before the driver forgets unreported clicks.
  ServeQueuedEvents(kind == InputRead::PointerShown);
}

void WaitForEvents(int timeout_ms) {
  // A wait is a later moment: what came after a held key is served now.
  events.holdAfterKey = false;
  timeout_ms = std::max(timeout_ms, 1);
  if (X11FrameOpen()) {
    if (!SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) {
      if (X11SleepUntilEvent(timeout_ms)) SDL_PumpEvents();
    }
  } else {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, timeout_ms)) Serve(event);
  }
  events.lastFetch_s = DeviceMonotonicSeconds();
  ServeFetched();
  RepaintIfExposed();
}

}  // namespace gomoku::platform
