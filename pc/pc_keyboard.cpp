/*
 * Turns a key press into what a DOS console would deliver, by looking the key up in one table of
 * US key positions. Native callers can come in with a usage number, and the browser's events are
 * first reduced to the same usage, layout letter and modifiers, so both go through the same rules
 * for Alt, Ctrl, Shift and the keypad. The results are plain values and the table is constant, so
 * no state is kept between presses. A last filter judges the finished key, not the press, to say
 * whether the game wants it.
 */
#include "pc/pc_keyboard.h"

#include "pc/scan_codes.h"

namespace gomoku::pc {

namespace {

// One key at its US position: its USB HID usage and the browser's name of
// that position, the character it gives alone and with Shift (0: no
// character, the key gives 0 and its scan code), its PC scan code, and
// whether Num Lock chooses between its character and its scan code.
struct KeyEntry {
  uint8_t usage;
  std::string_view name;
  char plain;
  char shifted;
  uint8_t scanCode;
  // False for the keypad's Enter and its + - * / as well, since Num Lock does not change what they
  // give.
  bool keypad;
};

// Lookups go by usage or by name, so both must stay unique and the order of rows is free. Scan
// codes do repeat: 72 is both ArrowUp and Numpad8, so a scan code alone does not identify a row.
constexpr KeyEntry keyTable[] = {
    {0x04, "KeyA", 'a', 'A', 30, false},  {0x05, "KeyB", 'b', 'B', 48, false},
    {0x06, "KeyC", 'c', 'C', 46, false},  {0x07, "KeyD", 'd', 'D', 32, false},
    {0x08, "KeyE", 'e', 'E', 18, false},  {0x09, "KeyF", 'f', 'F', 33, false},
    {0x0A, "KeyG", 'g', 'G', 34, false},  {0x0B, "KeyH", 'h', 'H', 35, false},
    {0x0C, "KeyI", 'i', 'I', 23, false},  {0x0D, "KeyJ", 'j', 'J', 36, false},
    {0x0E, "KeyK", 'k', 'K', 37, false},  {0x0F, "KeyL", 'l', 'L', 38, false},
    {0x10, "KeyM", 'm', 'M', 50, false},  {0x11, "KeyN", 'n', 'N', 49, false},
    {0x12, "KeyO", 'o', 'O', 24, false},  {0x13, "KeyP", 'p', 'P', 25, false},
    {0x14, "KeyQ", 'q', 'Q', 16, false},  {0x15, "KeyR", 'r', 'R', 19, false},
    {0x16, "KeyS", 's', 'S', 31, false},  {0x17, "KeyT", 't', 'T', 20, false},
    {0x18, "KeyU", 'u', 'U', 22, false},  {0x19, "KeyV", 'v', 'V', 47, false},
    {0x1A, "KeyW", 'w', 'W', 17, false},  {0x1B, "KeyX", 'x', 'X', 45, false},
    {0x1C, "KeyY", 'y', 'Y', 21, false},  {0x1D, "KeyZ", 'z', 'Z', 44, false},
    {0x1E, "Digit1", '1', '!', 2, false}, {0x1F, "Digit2", '2', '@', 3, false},
    {0x20, "Digit3", '3', '#', 4, false}, {0x21, "Digit4", '4', '$', 5, false},
    {0x22, "Digit5", '5', '%', 6, false}, {0x23, "Digit6", '6', '^', 7, false},
    {0x24, "Digit7", '7', '&', 8, false}, {0x25, "Digit8", '8', '*', 9, false},
    {0x26, "Digit9", '9', '(', 10, false}, {0x27, "Digit0", '0', ')', 11, false},
    {0x28, "Enter", '\r', '\r', 28, false},        {0x29, "Escape", '\x1b', '\x1b', 1, false},
    {0x2A, "Backspace", '\b', '\b', 14, false},    {0x2B, "Tab", '\t', 0, 15, false},
    {0x2C, "Space", ' ', ' ', 57, false},          {0x2D, "Minus", '-', '_', 12, false},
    {0x2E, "Equal", '=', '+', 13, false},          {0x2F, "BracketLeft", '[', '{', 26, false},
    {0x30, "BracketRight", ']', '}', 27, false},   {0x31, "Backslash", '\\', '|', 43, false},
    {0x33, "Semicolon", ';', ':', 39, false},      {0x34, "Quote", '\'', '"', 40, false},
    {0x35, "Backquote", '`', '~', 41, false},      {0x36, "Comma", ',', '<', 51, false},
    {0x37, "Period", '.', '>', 52, false},         {0x38, "Slash", '/', '?', 53, false},
    {0x64, "IntlBackslash", '\\', '|', 86, false},
    {0x3A, "F1", 0, 0, f1ScanCode, false},   {0x3B, "F2", 0, 0, 60, false},   {0x3C, "F3", 0, 0, 61, false},
    {0x3D, "F4", 0, 0, 62, false},   {0x3E, "F5", 0, 0, 63, false},   {0x3F, "F6", 0, 0, 64, false},
    {0x40, "F7", 0, 0, 65, false},   {0x41, "F8", 0, 0, 66, false},   {0x42, "F9", 0, 0, 67, false},
    {0x43, "F10", 0, 0, 68, false},  {0x44, "F11", 0, 0, 133, false}, {0x45, "F12", 0, 0, 134, false},
    {0x49, "Insert", 0, 0, insertScanCode, false},       {0x4A, "Home", 0, 0, homeScanCode, false},
    {0x4B, "PageUp", 0, 0, pageUpScanCode, false},       {0x4C, "Delete", 0, 0, deleteScanCode, false},
    {0x4D, "End", 0, 0, endScanCode, false},             {0x4E, "PageDown", 0, 0, pageDownScanCode, false},
    {0x4F, "ArrowRight", 0, 0, rightScanCode, false},    {0x50, "ArrowLeft", 0, 0, leftScanCode, false},
    {0x51, "ArrowDown", 0, 0, downScanCode, false},      {0x52, "ArrowUp", 0, 0, upScanCode, false},
    {0x5F, "Numpad7", '7', '7', homeScanCode, true},     {0x60, "Numpad8", '8', '8', upScanCode, true},
    {0x61, "Numpad9", '9', '9', pageUpScanCode, true},   {0x5C, "Numpad4", '4', '4', leftScanCode, true},
    {0x5D, "Numpad5", '5', '5', keypadCentreScanCode, true}, {0x5E, "Numpad6", '6', '6', rightScanCode, true},
    {0x59, "Numpad1", '1', '1', endScanCode, true},      {0x5A, "Numpad2", '2', '2', downScanCode, true},
    {0x5B, "Numpad3", '3', '3', pageDownScanCode, true}, {0x62, "Numpad0", '0', '0', insertScanCode, true},
    {0x63, "NumpadDecimal", '.', '.', deleteScanCode, true},
    {0x58, "NumpadEnter", '\r', '\r', 28, false},   {0x57, "NumpadAdd", '+', '+', 78, false},
    {0x56, "NumpadSubtract", '-', '-', 74, false},  {0x55, "NumpadMultiply", '*', '*', 55, false},
    {0x54, "NumpadDivide", '/', '/', 53, false},
};

// Letters are reached by arithmetic from here, which relies on their usages running without a gap
// from A at 0x04 to Z at 0x1D.
constexpr int usageOfA = 0x04;
constexpr int usageBackspace = 0x2A;
constexpr int usageBracketLeft = 0x2F;
constexpr int usageBackslash = 0x31;
constexpr int usageBracketRight = 0x30;
constexpr int usageEscape = 0x29;

const KeyEntry* EntryFor(int usage) {
  for (const KeyEntry& entry : keyTable)
    if (entry.usage == usage) return &entry;
  return nullptr;
}

const KeyEntry* EntryNamed(std::string_view name) {
  for (const KeyEntry& entry : keyTable)
    if (entry.name == name) return &entry;
  return nullptr;
}

DosKey Character(char c) { return {{c, 0}, 1}; }
// Codes above 127, such as F11's 133, may turn negative as a char, so a reader has to cast the
// byte back to uint8_t.
DosKey Extended(uint8_t scanCode) { return {{0, static_cast<char>(scanCode)}, 2}; }
constexpr DosKey noKey{{0, 0}, 0};

// The cursor keys' scan codes run from Home to PgDn.
constexpr int firstCursorScanCode = homeScanCode;
constexpr int lastCursorScanCode = pageDownScanCode;

// The cursor keys, Home, End, PgUp, PgDn, Insert and Delete of their own block.
bool IsNavigationKey(const KeyEntry& entry) {
  // The test for no character matters: the keypad's - and + have scan codes 74 and 78, inside this
  // range, and are not marked as keypad keys.
  return !entry.keypad && entry.plain == 0 && entry.scanCode >= firstCursorScanCode &&
         entry.scanCode <= deleteScanCode;
}

}  // namespace

DosKey DosKeyFor(int usage, char layoutLetter, KeyModifiers modifiers) {
  const KeyEntry* entry = EntryFor(usage);
  // The letter replaces the position entirely, scan code included: 'z' typed at the US Y key
  // (0x1C) becomes 0x04 + 25 = 0x1D, the entry with scan code 44. It also rescues a usage that has
  // no entry.
  if (layoutLetter >= 'a' && layoutLetter <= 'z') entry = EntryFor(usageOfA + (layoutLetter - 'a'));
  if (entry == nullptr) return noKey;

  const bool isLetter = entry->plain >= 'a' && entry->plain <= 'z';
  // Alt is tested before Ctrl and wins when both are held. Letters and the digit row give 0 and
  // their scan code, so Alt+C is 0, 46 and cannot be mistaken for Ctrl+C. Other characters and the
  // whole keypad give nothing.
  if (modifiers.alt) {
    const bool isDigit = entry->plain >= '0' && entry->plain <= '9' && !entry->keypad;
    if (isLetter || isDigit) return Extended(entry->scanCode);
    if (entry->plain != 0 || entry->keypad) return noKey;
    return Extended(entry->scanCode);
  }
  if (modifiers.ctrl) {
    // Ctrl+A to Ctrl+Z become 1 to 26, so Ctrl+C is 'c' - 'a' + 1 = 3.
    if (isLetter) return Character(static_cast<char>(entry->plain - 'a' + 1));
    switch (entry->usage) {
      case usageEnter: case usageKeypadEnter: return Character('\n');
      case usageBackspace: return Character('\x7f');
      case usageBracketLeft: return Character('\x1b');
      case usageBackslash: return Character('\x1c');
      case usageBracketRight: return Character('\x1d');
      case usageEscape: return Character('\x1b');
      default: break;
    }
    // Keypad keys and keys without a character fall through, and give the same as without Ctrl.
    if (entry->plain != 0 && !entry->keypad) return noKey;
  }
  // Shift is not looked at here, because keypadDigits already accounts for it.
  if (entry->keypad) return modifiers.keypadDigits ? Character(entry->plain) : Extended(entry->scanCode);
  bool upper = modifiers.shift;
  // Caps Lock reverses Shift for letters only: with both held, A gives 'a', while 1 still gives
  // '!'.
  if (isLetter && modifiers.capsLock) upper = !upper;
  const char character = upper ? entry->shifted : entry->plain;
  // A 0 in the chosen column selects the scan code, which is how Shift+Tab gives 0, 15 although
  // Tab alone is a character.
  return character != 0 ? Character(character) : Extended(entry->scanCode);
}

int UsageOfKeyName(std::string_view name) {
  const KeyEntry* entry = EntryNamed(name);
  return entry != nullptr ? entry->usage : 0;
}

DosKey DosKeyForBrowserKey(const BrowserKey& key) {
  KeyModifiers modifiers{key.shift, key.ctrl, key.alt, false, false};
  const KeyEntry* position = EntryNamed(key.code);
  if (position != nullptr && position->keypad) {
    // The system has applied Num Lock and Shift already: a character (a
    // digit or the decimal sign) rather than a name such as "ArrowUp" means
    // the keypad gives characters.
    modifiers.keypadDigits = key.key.size() == 1;
    return DosKeyFor(position->usage, 0, modifiers);
  }
  // The event's value is looked up among the position names, which works because the navigation
  // keys use the same words for both. Other matches, such as "Enter", are turned down and handled
  // by position below.
  if (const KeyEntry* named = EntryNamed(key.key); named != nullptr && IsNavigationKey(*named)) {
    return DosKeyFor(named->usage, 0, modifiers);
  }
  char letter = 0;
  if (key.key.size() == 1) {
    const char c = key.key[0];
    const bool lower = c >= 'a' && c <= 'z';
    const bool upper = c >= 'A' && c <= 'Z';
    if (lower || upper) {
      // Folded to lower case because DosKeyFor takes only 'a' to 'z'. The case comes back through
      // Caps Lock: 'A' without Shift sets it, and DosKeyFor then picks the capital again.
      letter = lower ? c : static_cast<char>(c - 'A' + 'a');
      // The letter's case against Shift tells Caps Lock, which the event lacks.
      modifiers.capsLock = upper != key.shift;
    }
  }
  if (position == nullptr && letter == 0) return noKey;
  // Usage 0 has no entry, so for an unknown position the letter alone decides the key.
  return DosKeyFor(position != nullptr ? position->usage : 0, letter, modifiers);
}

bool GameUsesKey(const DosKey& key, bool ctrlCQuits) {
  if (key.length == 2) {
    const auto scanCode = static_cast<uint8_t>(key.bytes[1]);
    // Insert (82) and Delete (83) lie just past this range and stay with the browser.
    return (scanCode >= firstCursorScanCode && scanCode <= lastCursorScanCode) || scanCode == f2ScanCode;
  }
  if (key.length != 1) return false;
  const auto c = static_cast<uint8_t>(key.bytes[0]);
  if (c == '\x03') return ctrlCQuits;
  // Only the resulting byte counts, so Ctrl+H (8) passes as Backspace and Ctrl+M (13) as Enter,
  // while Ctrl+Backspace (0x7F) and Ctrl+Enter (10) do not pass.
  return c == '\r' || c == '\x1b' || c == '\b' || (c >= ' ' && c < 0x7F);
}

}  // namespace gomoku::pc
