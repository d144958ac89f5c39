#include "sdl_events.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "device.h"
#include "input_state.h"
#include "sdl_keys.h"
#include "sdl_window.h"

namespace gomoku::platform {

namespace {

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
        case SDL_WINDOWEVENT_RESIZED: shown.surface = nullptr; shown.wholeFrame = true; break;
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

}  // namespace

void ServeQueuedEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Serve(event);
  if (shown.wholeFrame || shown.surface == nullptr) Paint(noPixels);
}

void WaitForEvents(int timeout_ms) {
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, std::max(timeout_ms, 1))) Serve(event);
  ServeQueuedEvents();
}

}  // namespace gomoku::platform
