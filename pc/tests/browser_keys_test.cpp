/*
 * Checks how a browser key press becomes a DOS key, and whether the game keeps that press. A table
 * of cases feeds one parameterised test, which passes each press through DosKeyForBrowserKey and
 * hands the result to GameUsesKey with false as its second argument. A separate test covers that
 * argument with Ctrl+C, whose answer depends on it.
 */
#include <gtest/gtest.h>

#include <string>

#include "pc/pc_keyboard.h"

using namespace gomoku::pc;

namespace {

struct BrowserCase {
  const char* name;
  // Filled in the table as position, reported value, then Shift, Ctrl and Alt: {"KeyC", "c",
  // false, true, false} is Ctrl+C.
  BrowserKey key;
  std::string dos;  // "" when the press gives no key
  bool usedByGame;  // the graphics edition's view: Ctrl+C does not quit there
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BrowserCase; failures then show the case's name instead of raw bytes.
void PrintTo(const BrowserCase& c, std::ostream* out) { *out << c.name; }

// Built from a count and a character because a literal starting with 0 would convert to an empty
// string. Extended(72) is two bytes, 0 then 72.
std::string Extended(int scanCode) { return std::string(1, '\0') + static_cast<char>(scanCode); }

class BrowserKeyMapping : public ::testing::TestWithParam<BrowserCase> {};

TEST_P(BrowserKeyMapping, ABrowserKeyGivesTheKeyTheDesktopEditionReadsForIt) {
  const BrowserCase c = GetParam();
  const DosKey dos = DosKeyForBrowserKey(c.key);
  // Compares whole strings, embedded 0 included: for Up both the 0 and the 72 must match.
  EXPECT_EQ(std::string(dos.Text()), c.dos);
  EXPECT_EQ(GameUsesKey(dos, false), c.usedByGame);
}

// Letters follow the reported value, so KeyQ giving "a" is "a", but a Cyrillic letter, two UTF-8
// bytes, falls back to the US position: KeyF gives "f". The digit row goes by position even when
// shifted: Digit2 reporting a quotation mark gives "@".
const BrowserCase browserCases[] = {
    {"letter", {"KeyA", "a", false, false, false}, "a", true},
    {"shifted letter", {"KeyA", "A", true, false, false}, "A", true},
    {"Caps Lock letter", {"KeyQ", "Q", false, false, false}, "Q", true},
    {"Caps Lock and Shift", {"KeyQ", "q", true, false, false}, "q", true},
    {"AZERTY A on the US Q position", {"KeyQ", "a", false, false, false}, "a", true},
    {"Cyrillic layout: the US position", {"KeyF", "\xd0\xb0", false, false, false}, "f", true},
    {"digit row", {"Digit8", "8", false, false, false}, "8", true},
    {"shifted digit by US position", {"Digit2", "\"", true, false, false}, "@", true},
    {"Enter", {"Enter", "Enter", false, false, false}, "\r", true},
    {"keypad Enter", {"NumpadEnter", "Enter", false, false, false}, "\r", true},
    {"Escape", {"Escape", "Escape", false, false, false}, "\x1b", true},
    {"Space", {"Space", " ", false, false, false}, " ", true},
    {"Tab stays with the browser", {"Tab", "Tab", false, false, false}, "\t", false},
    {"Up by its value", {"ArrowUp", "ArrowUp", false, false, false}, Extended(72), true},
    {"a remapped key counts as what it gives", {"KeyJ", "PageDown", false, false, false}, Extended(81), true},
    {"Home", {"Home", "Home", false, false, false}, Extended(71), true},
    {"End", {"End", "End", false, false, false}, Extended(79), true},
    {"PgUp", {"PageUp", "PageUp", false, false, false}, Extended(73), true},
    {"keypad 8, Num Lock on", {"Numpad8", "8", false, false, false}, "8", true},
    {"keypad 8, Num Lock off", {"Numpad8", "ArrowUp", false, false, false}, Extended(72), true},
    {"keypad 9, Num Lock off", {"Numpad9", "PageUp", false, false, false}, Extended(73), true},
    {"keypad 5, Num Lock off, in the cursor block", {"Numpad5", "Clear", false, false, false}, Extended(76), true},
    {"keypad 1 with Shift, Num Lock on", {"Numpad1", "End", true, false, false}, Extended(79), true},
    {"keypad decimal, Num Lock on", {"NumpadDecimal", ",", false, false, false}, ".", true},
    {"F1 stays with the browser", {"F1", "F1", false, false, false}, Extended(59), false},
    {"F2 gives the hint", {"F2", "F2", false, false, false}, Extended(60), true},
    {"Backspace takes a move back", {"Backspace", "Backspace", false, false, false}, "\b", true},
    {"F5 stays with the browser", {"F5", "F5", false, false, false}, Extended(63), false},
    {"Ctrl+C", {"KeyC", "c", false, true, false}, "\x03", false},
    {"Ctrl+R stays with the browser", {"KeyR", "r", false, true, false}, "\x12", false},
    {"Alt+letter", {"KeyQ", "q", false, false, true}, Extended(16), false},
    {"Scroll Lock gives no key", {"ScrollLock", "ScrollLock", false, false, false}, "", false},
    {"Shift alone", {"ShiftLeft", "Shift", true, false, false}, "", false},
    {"unknown key", {"Lang1", "HangulMode", false, false, false}, "", false},
    {"empty event", {"", "", false, false, false}, "", false},
    {"a letter of an unknown position", {"", "x", false, false, false}, "x", true},
};

// Cases are numbered by their place in the table, so a row inserted in the middle shifts the later
// test numbers.
INSTANTIATE_TEST_SUITE_P(Keys, BrowserKeyMapping, ::testing::ValuesIn(browserCases));

TEST(GameKeys, CtrlCIsAGameKeyOnlyWhereItQuits) {
  const DosKey ctrlC = DosKeyForBrowserKey({"KeyC", "c", false, true, false});
  EXPECT_TRUE(GameUsesKey(ctrlC, true));
  EXPECT_FALSE(GameUsesKey(ctrlC, false));
}

}  // namespace
