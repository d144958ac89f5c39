// Turning a key press of the window into the key a DOS console delivers.
#pragma once

#include <SDL2/SDL_keyboard.h>

#include <cstdint>

#include "pc/pc_keyboard.h"

namespace gomoku::platform {

using pc::DosKey;

// From the key event's scancode (the key's position), key symbol (what the
// system layout makes of it) and modifier state.
DosKey DosKeyForKeyEvent(SDL_Scancode scancode, SDL_Keycode symbol, uint16_t modifiers);

// The BIOS shift-flag byte for a modifier state (Scroll Lock is bit 4).
uint8_t ShiftFlagsForModifiers(uint16_t modifiers);

}  // namespace gomoku::platform
