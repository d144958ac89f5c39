#include "sdl_keys.h"

namespace gomoku::platform {

// SDL's scancodes are the USB HID usages of the keys.
DosKey DosKeyForKeyEvent(SDL_Scancode scancode, SDL_Keycode symbol, uint16_t modifiers) {
  const bool shift = modifiers & KMOD_SHIFT;
  const pc::KeyModifiers pcModifiers{shift, (modifiers & KMOD_CTRL) != 0, (modifiers & KMOD_ALT) != 0,
                                     (modifiers & KMOD_CAPS) != 0,
                                     // Shift turns the keypad the other way, as on the PC.
                                     ((modifiers & KMOD_NUM) != 0) != shift};
  const char letter = symbol >= 'a' && symbol <= 'z' ? static_cast<char>(symbol) : 0;
  return pc::DosKeyFor(scancode, letter, pcModifiers);
}

uint8_t ShiftFlagsForModifiers(uint16_t modifiers) {
  uint8_t flags = 0;
  if (modifiers & KMOD_RSHIFT) flags |= 0x01;
  if (modifiers & KMOD_LSHIFT) flags |= 0x02;
  if (modifiers & KMOD_CTRL) flags |= 0x04;
  if (modifiers & KMOD_ALT) flags |= 0x08;
  if (modifiers & KMOD_SCROLL) flags |= 0x10;
  if (modifiers & KMOD_NUM) flags |= 0x20;
  if (modifiers & KMOD_CAPS) flags |= 0x40;
  return flags;
}

}  // namespace gomoku::platform
