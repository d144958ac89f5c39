// How gomoku's fuzz target reads its input, for the corpus generator that
// writes inputs of whole games: three bytes of the time of day that seeds the
// program, then actions, each an action byte and the bytes of its kind.
#pragma once

#include <cstdint>

inline constexpr int maxActions = 2000;

// The low four bits of an action byte.
enum class ActionKind : uint8_t {
  CharacterKey,         // + the character
  KeyWithoutCharacter,  // + the scan code
  NamedKey,             // + the index of a named key
  TypedAhead,           // + the count less one (of 8), then the characters
  PointerToCell,        // + column and row (of 19)
  PointerToPixel,       // + x and y (of 256)
  SetButtons,           // + the buttons (of 4)
  ClickOnCell,          // + column and row, + the press (of 3: left, right, both)
  ClickOnPixel,         // + x and y, + the press
  ScrollLock,           // + off or on (of 2)
  CloseButton,
  NewRandomState,  // + three bytes
  kindCount,
  // Kinds from kindCount on do nothing: the program is left alone a while.
};
inline constexpr uint8_t actionKindMask = 0x0F;
// The high four bits: how many reads that may act to let pass before this
// action, and whether any read may act or only one after a wait.
inline constexpr int actionPauseShift = 4;
inline constexpr uint8_t actionPauseMask = 7;
inline constexpr uint8_t actionAtAnyReadBit = 0x80;

// What the program shows while it waits, for the generator's player.
bool PromptShowing();
bool BossScreenShowing();
