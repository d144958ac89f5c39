#include "sdl_keys.h"

namespace gomoku::platform {

namespace {

// One key at its US position: the character it gives alone and with Shift
// (0: no character, the key gives 0 and its scan code), its PC scan code,
// and whether Num Lock chooses between its character and its scan code.
struct KeyEntry {
  SDL_Scancode scancode;
  char plain;
  char shifted;
  uint8_t scanCode;
  bool keypad;
};

constexpr KeyEntry keyTable[] = {
    {SDL_SCANCODE_A, 'a', 'A', 30, false},  {SDL_SCANCODE_B, 'b', 'B', 48, false},
    {SDL_SCANCODE_C, 'c', 'C', 46, false},  {SDL_SCANCODE_D, 'd', 'D', 32, false},
    {SDL_SCANCODE_E, 'e', 'E', 18, false},  {SDL_SCANCODE_F, 'f', 'F', 33, false},
    {SDL_SCANCODE_G, 'g', 'G', 34, false},  {SDL_SCANCODE_H, 'h', 'H', 35, false},
    {SDL_SCANCODE_I, 'i', 'I', 23, false},  {SDL_SCANCODE_J, 'j', 'J', 36, false},
    {SDL_SCANCODE_K, 'k', 'K', 37, false},  {SDL_SCANCODE_L, 'l', 'L', 38, false},
    {SDL_SCANCODE_M, 'm', 'M', 50, false},  {SDL_SCANCODE_N, 'n', 'N', 49, false},
    {SDL_SCANCODE_O, 'o', 'O', 24, false},  {SDL_SCANCODE_P, 'p', 'P', 25, false},
    {SDL_SCANCODE_Q, 'q', 'Q', 16, false},  {SDL_SCANCODE_R, 'r', 'R', 19, false},
    {SDL_SCANCODE_S, 's', 'S', 31, false},  {SDL_SCANCODE_T, 't', 'T', 20, false},
    {SDL_SCANCODE_U, 'u', 'U', 22, false},  {SDL_SCANCODE_V, 'v', 'V', 47, false},
    {SDL_SCANCODE_W, 'w', 'W', 17, false},  {SDL_SCANCODE_X, 'x', 'X', 45, false},
    {SDL_SCANCODE_Y, 'y', 'Y', 21, false},  {SDL_SCANCODE_Z, 'z', 'Z', 44, false},
    {SDL_SCANCODE_1, '1', '!', 2, false},   {SDL_SCANCODE_2, '2', '@', 3, false},
    {SDL_SCANCODE_3, '3', '#', 4, false},   {SDL_SCANCODE_4, '4', '$', 5, false},
    {SDL_SCANCODE_5, '5', '%', 6, false},   {SDL_SCANCODE_6, '6', '^', 7, false},
    {SDL_SCANCODE_7, '7', '&', 8, false},   {SDL_SCANCODE_8, '8', '*', 9, false},
    {SDL_SCANCODE_9, '9', '(', 10, false},  {SDL_SCANCODE_0, '0', ')', 11, false},
    {SDL_SCANCODE_MINUS, '-', '_', 12, false},        {SDL_SCANCODE_EQUALS, '=', '+', 13, false},
    {SDL_SCANCODE_LEFTBRACKET, '[', '{', 26, false},  {SDL_SCANCODE_RIGHTBRACKET, ']', '}', 27, false},
    {SDL_SCANCODE_SEMICOLON, ';', ':', 39, false},    {SDL_SCANCODE_APOSTROPHE, '\'', '"', 40, false},
    {SDL_SCANCODE_GRAVE, '`', '~', 41, false},        {SDL_SCANCODE_BACKSLASH, '\\', '|', 43, false},
    {SDL_SCANCODE_NONUSBACKSLASH, '\\', '|', 86, false},
    {SDL_SCANCODE_COMMA, ',', '<', 51, false},        {SDL_SCANCODE_PERIOD, '.', '>', 52, false},
    {SDL_SCANCODE_SLASH, '/', '?', 53, false},        {SDL_SCANCODE_SPACE, ' ', ' ', 57, false},
    {SDL_SCANCODE_RETURN, '\r', '\r', 28, false},     {SDL_SCANCODE_ESCAPE, '\x1b', '\x1b', 1, false},
    {SDL_SCANCODE_BACKSPACE, '\b', '\b', 14, false},  {SDL_SCANCODE_TAB, '\t', 0, 15, false},
    {SDL_SCANCODE_UP, 0, 0, 72, false},      {SDL_SCANCODE_DOWN, 0, 0, 80, false},
    {SDL_SCANCODE_LEFT, 0, 0, 75, false},    {SDL_SCANCODE_RIGHT, 0, 0, 77, false},
    {SDL_SCANCODE_HOME, 0, 0, 71, false},    {SDL_SCANCODE_END, 0, 0, 79, false},
    {SDL_SCANCODE_PAGEUP, 0, 0, 73, false},  {SDL_SCANCODE_PAGEDOWN, 0, 0, 81, false},
    {SDL_SCANCODE_INSERT, 0, 0, 82, false},  {SDL_SCANCODE_DELETE, 0, 0, 83, false},
    {SDL_SCANCODE_F1, 0, 0, 59, false},      {SDL_SCANCODE_F2, 0, 0, 60, false},
    {SDL_SCANCODE_F3, 0, 0, 61, false},      {SDL_SCANCODE_F4, 0, 0, 62, false},
    {SDL_SCANCODE_F5, 0, 0, 63, false},      {SDL_SCANCODE_F6, 0, 0, 64, false},
    {SDL_SCANCODE_F7, 0, 0, 65, false},      {SDL_SCANCODE_F8, 0, 0, 66, false},
    {SDL_SCANCODE_F9, 0, 0, 67, false},      {SDL_SCANCODE_F10, 0, 0, 68, false},
    {SDL_SCANCODE_F11, 0, 0, 133, false},    {SDL_SCANCODE_F12, 0, 0, 134, false},
    {SDL_SCANCODE_KP_7, '7', '7', 71, true}, {SDL_SCANCODE_KP_8, '8', '8', 72, true},
    {SDL_SCANCODE_KP_9, '9', '9', 73, true}, {SDL_SCANCODE_KP_4, '4', '4', 75, true},
    {SDL_SCANCODE_KP_5, '5', '5', 76, true}, {SDL_SCANCODE_KP_6, '6', '6', 77, true},
    {SDL_SCANCODE_KP_1, '1', '1', 79, true}, {SDL_SCANCODE_KP_2, '2', '2', 80, true},
    {SDL_SCANCODE_KP_3, '3', '3', 81, true}, {SDL_SCANCODE_KP_0, '0', '0', 82, true},
    {SDL_SCANCODE_KP_PERIOD, '.', '.', 83, true},
    {SDL_SCANCODE_KP_ENTER, '\r', '\r', 28, false},   {SDL_SCANCODE_KP_PLUS, '+', '+', 78, false},
    {SDL_SCANCODE_KP_MINUS, '-', '-', 74, false},     {SDL_SCANCODE_KP_MULTIPLY, '*', '*', 55, false},
    {SDL_SCANCODE_KP_DIVIDE, '/', '/', 53, false},
};

const KeyEntry* EntryFor(SDL_Scancode scancode) {
  for (const KeyEntry& entry : keyTable)
    if (entry.scancode == scancode) return &entry;
  return nullptr;
}

const KeyEntry* LetterEntry(char letter) { return EntryFor(static_cast<SDL_Scancode>(SDL_SCANCODE_A + (letter - 'a'))); }

DosKey Character(char c) { return {{c, 0}, 1}; }
DosKey Extended(uint8_t scanCode) { return {{0, static_cast<char>(scanCode)}, 2}; }
constexpr DosKey noKey{{0, 0}, 0};

}  // namespace

DosKey DosKeyForKeyEvent(SDL_Scancode scancode, SDL_Keycode symbol, uint16_t modifiers) {
  const KeyEntry* entry = EntryFor(scancode);
  // A letter follows the system layout while it gives a Latin letter, and
  // the key's US position otherwise, as a console without a layout driver.
  if (symbol >= 'a' && symbol <= 'z') entry = LetterEntry(static_cast<char>(symbol));
  if (entry == nullptr) return noKey;

  const bool shift = modifiers & KMOD_SHIFT;
  const bool isLetter = entry->plain >= 'a' && entry->plain <= 'z';
  if (modifiers & KMOD_ALT) {
    const bool isDigit = entry->plain >= '0' && entry->plain <= '9' && !entry->keypad;
    if (isLetter || isDigit) return Extended(entry->scanCode);
    if (entry->plain != 0 || entry->keypad) return noKey;
    return Extended(entry->scanCode);
  }
  if (modifiers & KMOD_CTRL) {
    if (isLetter) return Character(static_cast<char>(entry->plain - 'a' + 1));
    switch (entry->scancode) {
      case SDL_SCANCODE_RETURN: case SDL_SCANCODE_KP_ENTER: return Character('\n');
      case SDL_SCANCODE_BACKSPACE: return Character('\x7f');
      case SDL_SCANCODE_LEFTBRACKET: return Character('\x1b');
      case SDL_SCANCODE_BACKSLASH: return Character('\x1c');
      case SDL_SCANCODE_RIGHTBRACKET: return Character('\x1d');
      case SDL_SCANCODE_ESCAPE: return Character('\x1b');
      default: break;
    }
    if (entry->plain != 0 && !entry->keypad) return noKey;
  }
  if (entry->keypad) {
    // Shift turns the keypad the other way, as on the PC.
    const bool digits = ((modifiers & KMOD_NUM) != 0) != shift;
    return digits ? Character(entry->plain) : Extended(entry->scanCode);
  }
  bool upper = shift;
  if (isLetter && (modifiers & KMOD_CAPS)) upper = !upper;
  const char character = upper ? entry->shifted : entry->plain;
  return character != 0 ? Character(character) : Extended(entry->scanCode);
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
