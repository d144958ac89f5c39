/*
 * Checks how SDL key presses become the strings a DOS console delivers, and how SDL modifier bits
 * become a shift-flag byte. Most presses sit in one table of inputs and expected text, which runs
 * as a parameterised test named after each row's label. The number and period keys of the keypad
 * have a table of their own, because each gives one of two results depending on Num Lock and
 * Shift. The tests share no state: the whole input goes into each call as arguments.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "sdl_keys.h"

using namespace gomoku::platform;

namespace {

// One press and the text it must give. The scancode is the key's physical position and the symbol
// is what the keyboard layout puts there, so a row can set the two apart to show which one
// decides.
struct KeyCase {
  const char* name;
  SDL_Scancode scancode;
  SDL_Keycode symbol;
  uint16_t modifiers;
  std::string dos;  // "" when the press gives no key
};

// googletest finds this by argument-dependent lookup and prints the label on a failure; without it
// the struct would appear as raw bytes.
void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

// A key without a character is two characters long, a NUL and then the scan code: Extended(72) is
// 00 48 in hex. The NUL is built by count because a "\0" literal would convert to an empty string.
std::string Extended(int scanCode) { return std::string(1, '\0') + static_cast<char>(scanCode); }

class KeyMapping : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyMapping, AKeyPressGivesTheKeyADosConsoleDelivers) {
  const KeyCase c = GetParam();
  // Comparing as std::string takes in the full length, so a leading NUL does not end the
  // comparison and the scan code after it counts.
  EXPECT_EQ(std::string(DosKeyForKeyEvent(c.scancode, c.symbol, c.modifiers).Text()), c.dos) << c.name;
}

// A Latin letter symbol wins over the position (SDLK_a on the Q position gives "a"), while the
// Cyrillic symbols fall back to the US position (0x0430 on F gives "f"). Caps Lock and Shift
// cancel each other on letters. Ctrl with a letter gives its place in the alphabet, so Z is 26 or
// 0x1a; Alt gives a NUL and the scan code instead.
const KeyCase keyCases[] = {
    {"letter", SDL_SCANCODE_A, SDLK_a, KMOD_NONE, "a"},
    {"shifted letter", SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT, "A"},
    {"Caps Lock letter", SDL_SCANCODE_Q, SDLK_q, KMOD_CAPS, "Q"},
    {"Caps Lock and Shift", SDL_SCANCODE_Q, SDLK_q, KMOD_CAPS | KMOD_RSHIFT, "q"},
    {"AZERTY A, on the US Q position", SDL_SCANCODE_Q, SDLK_a, KMOD_NONE, "a"},
    {"AZERTY M, on the US ; position", SDL_SCANCODE_SEMICOLON, SDLK_m, KMOD_LSHIFT, "M"},
    {"Cyrillic layout: the US position", SDL_SCANCODE_F, 0x0430, KMOD_NONE, "f"},
    {"Cyrillic layout with Shift", SDL_SCANCODE_N, 0x0442, KMOD_LSHIFT, "N"},
    {"Caps Lock leaves digits alone", SDL_SCANCODE_1, SDLK_1, KMOD_CAPS, "1"},
    {"digit", SDL_SCANCODE_8, SDLK_8, KMOD_NONE, "8"},
    {"shifted digit", SDL_SCANCODE_2, SDLK_2, KMOD_LSHIFT, "@"},
    {"punctuation by US position", SDL_SCANCODE_SLASH, SDLK_SLASH, KMOD_LSHIFT, "?"},
    {"Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE, "\r"},
    {"keypad Enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NONE, "\r"},
    {"Escape", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE, "\x1b"},
    {"Backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_NONE, "\b"},
    {"Tab", SDL_SCANCODE_TAB, SDLK_TAB, KMOD_NONE, "\t"},
    {"Shift+Tab", SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT, Extended(15)},
    {"Space", SDL_SCANCODE_SPACE, SDLK_SPACE, KMOD_NONE, " "},
    {"Ctrl+A", SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL, "\x01"},
    {"Ctrl+Z", SDL_SCANCODE_Z, SDLK_z, KMOD_RCTRL, "\x1a"},
    {"Ctrl+C on AZERTY", SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL | KMOD_LSHIFT, "\x03"},
    {"Ctrl+Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LCTRL, "\n"},
    {"Ctrl+digit gives nothing", SDL_SCANCODE_5, SDLK_5, KMOD_LCTRL, ""},
    {"Alt+letter", SDL_SCANCODE_Q, SDLK_q, KMOD_LALT, Extended(16)},
    {"Alt+digit", SDL_SCANCODE_1, SDLK_1, KMOD_LALT, Extended(2)},
    {"Alt+F4", SDL_SCANCODE_F4, SDLK_F4, KMOD_LALT, Extended(62)},
    {"Up", SDL_SCANCODE_UP, SDLK_UP, KMOD_NONE, Extended(72)},
    {"Down", SDL_SCANCODE_DOWN, SDLK_DOWN, KMOD_NONE, Extended(80)},
    {"Left", SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_NONE, Extended(75)},
    {"Right", SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_NONE, Extended(77)},
    {"Home", SDL_SCANCODE_HOME, SDLK_HOME, KMOD_NONE, Extended(71)},
    {"End", SDL_SCANCODE_END, SDLK_END, KMOD_NONE, Extended(79)},
    {"PgUp", SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, KMOD_NONE, Extended(73)},
    {"PgDn", SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, KMOD_NONE, Extended(81)},
    {"Ins", SDL_SCANCODE_INSERT, SDLK_INSERT, KMOD_NONE, Extended(82)},
    {"Del", SDL_SCANCODE_DELETE, SDLK_DELETE, KMOD_NONE, Extended(83)},
    {"F1", SDL_SCANCODE_F1, SDLK_F1, KMOD_NONE, Extended(59)},
    {"F10", SDL_SCANCODE_F10, SDLK_F10, KMOD_NONE, Extended(68)},
    {"Shift+Up is still Up", SDL_SCANCODE_UP, SDLK_UP, KMOD_LSHIFT, Extended(72)},
    {"Shift alone", SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT, ""},
    {"Scroll Lock alone", SDL_SCANCODE_SCROLLLOCK, SDLK_SCROLLLOCK, KMOD_SCROLL, ""},
    {"Num Lock alone", SDL_SCANCODE_NUMLOCKCLEAR, SDLK_NUMLOCKCLEAR, KMOD_NUM, ""},
    {"keypad plus either way", SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS, KMOD_NONE, "+"},
};
// googletest wants unique test names without spaces or punctuation, so only letters and digits are
// kept: "Shift+Tab" becomes ShiftTab. Two labels that differ in punctuation alone would collide,
// so a new row needs a label that stays distinct.
std::string CaseName(const ::testing::TestParamInfo<KeyCase>& info) {
  std::string name;
  for (const char* c = info.param.name; *c; ++c)
    if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
  return name;
}

// The prefix and the case name make up the full test name, ending in /ShiftTab for that row, which
// is what a test filter has to match.
INSTANTIATE_TEST_SUITE_P(Keys, KeyMapping, ::testing::ValuesIn(keyCases), CaseName);

// The digit is the character typed when the key acts as a number; scanCode is the second byte when
// it acts as a cursor key, so keypad 8 carries 72 as Up does.
struct KeypadCase {
  SDL_Scancode scancode;
  char digit;
  int scanCode;
};

// Num Lock and Shift act as an exclusive or: exactly one of them gives the digit, both or neither
// give the scan code. The symbol is SDLK_UNKNOWN throughout, so the answer has to come from the
// scancode.
TEST(Keypad, NumLockChoosesBetweenTheDigitAndTheScanCodeAndShiftTurnsItAround) {
  const KeypadCase cases[] = {{SDL_SCANCODE_KP_8, '8', 72}, {SDL_SCANCODE_KP_2, '2', 80}, {SDL_SCANCODE_KP_4, '4', 75},
                              {SDL_SCANCODE_KP_6, '6', 77}, {SDL_SCANCODE_KP_7, '7', 71}, {SDL_SCANCODE_KP_9, '9', 73},
                              {SDL_SCANCODE_KP_1, '1', 79}, {SDL_SCANCODE_KP_3, '3', 81}, {SDL_SCANCODE_KP_5, '5', 76},
                              {SDL_SCANCODE_KP_0, '0', 82}, {SDL_SCANCODE_KP_PERIOD, '.', 83}};
  for (const KeypadCase& c : cases) {
    const std::string digit(1, c.digit);
    EXPECT_EQ(DosKeyForKeyEvent(c.scancode, SDLK_UNKNOWN, KMOD_NUM).Text(), digit) << c.digit;
    EXPECT_EQ(DosKeyForKeyEvent(c.scancode, SDLK_UNKNOWN, KMOD_NONE).Text(), Extended(c.scanCode)) << c.digit;
    EXPECT_EQ(DosKeyForKeyEvent(c.scancode, SDLK_UNKNOWN, KMOD_NUM | KMOD_LSHIFT).Text(), Extended(c.scanCode));
    EXPECT_EQ(DosKeyForKeyEvent(c.scancode, SDLK_UNKNOWN, KMOD_LSHIFT).Text(), digit) << c.digit;
  }
}

// Left and right Shift have separate bits, and held keys combine by or: Scroll Lock 0x10, Num Lock
// 0x20 and left Shift 0x02 give 0x32.
TEST(ShiftFlags, TheLockAndShiftKeysLandInTheirBiosBits) {
  const struct {
    uint16_t modifiers;
    uint8_t flags;
  } cases[] = {{KMOD_NONE, 0x00}, {KMOD_SCROLL, 0x10}, {KMOD_NUM, 0x20}, {KMOD_CAPS, 0x40},
               {KMOD_RSHIFT, 0x01}, {KMOD_LSHIFT, 0x02}, {KMOD_LCTRL, 0x04}, {KMOD_RALT, 0x08},
               {KMOD_SCROLL | KMOD_NUM | KMOD_LSHIFT, 0x32}};
  for (const auto& c : cases) EXPECT_EQ(ShiftFlagsForModifiers(c.modifiers), c.flags) << c.modifiers;
}

}  // namespace
