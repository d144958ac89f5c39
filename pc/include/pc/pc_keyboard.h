// The PC keyboard as a DOS console delivers it: each key at its US position,
// named by its USB HID usage (the number SDL's scancodes and the browser's
// key codes both stand for), turned into a character or 0 and a scan code.
#pragma once

#include <cstdint>
#include <string_view>

namespace gomoku::pc {

// A character, or 0 and a PC scan code; length 0 when the press gives none.
struct DosKey {
  char bytes[2];
  int length;
  std::string_view Text() const { return {bytes, static_cast<size_t>(length)}; }
};

struct KeyModifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool capsLock = false;
  // The keypad gives its digits (Num Lock on, or off with Shift held), else
  // the scan codes of the cursor keys printed on it.
  bool keypadDigits = false;
};

// The key at a USB HID usage of the keyboard page. A letter follows the
// system layout while it gives a Latin letter (layoutLetter 'a' to 'z'),
// and the key's US position otherwise (layoutLetter 0), as a console
// without a layout driver.
DosKey DosKeyFor(int usage, char layoutLetter, KeyModifiers modifiers);

// USB HID usages the backends name on their own.
inline constexpr int usageEnter = 0x28;
inline constexpr int usageKeypadEnter = 0x58;

// The usage of a key by the name the browser gives its position
// (KeyboardEvent.code: "KeyA", "Numpad8", "ArrowUp"); 0 for none.
int UsageOfKeyName(std::string_view name);

// A key of the browser, as the desktop edition reads the same key: the
// keypad by its position, with Num Lock as the key's value shows it; the
// cursor keys, Home, End, PgUp and PgDn by their value, so a remapped key
// counts as what it gives; letters by the layout's letter; the rest by
// position.
struct BrowserKey {
  std::string_view code;  // KeyboardEvent.code
  std::string_view key;   // KeyboardEvent.key
  bool shift, ctrl, alt;
};
DosKey DosKeyForBrowserKey(const BrowserKey& key);

// Whether the game reads the key at all: a character but Tab, Backspace
// among them, a cursor key (scan codes 71 to 81) or F2 (the hint); Ctrl+C
// too where it quits. Every other key is left to the browser.
bool GameUsesKey(const DosKey& key, bool ctrlCQuits);

}  // namespace gomoku::pc
