#include <curses.h>

#include "text/key_codes.h"
#include "terminal_backend.h"

namespace gomoku::text {


namespace {

struct ScanCodeOfKey {
  int cursesKey;
  int scanCode;
};

// The keypad's own codes (A1 top left ... C3 bottom right) are the keypad
// with Num Lock off, so they move like the keys printed on them.
constexpr ScanCodeOfKey scanCodes[] = {
    {KEY_HOME, homeScanCode},       {KEY_A1, homeScanCode},     {KEY_UP, upScanCode},
    {KEY_PPAGE, pageUpScanCode},    {KEY_A3, pageUpScanCode},   {KEY_LEFT, leftScanCode},
    {KEY_B2, keypadCentreScanCode}, {KEY_RIGHT, rightScanCode}, {KEY_END, endScanCode},
    {KEY_C1, endScanCode},          {KEY_DOWN, downScanCode},   {KEY_NPAGE, pageDownScanCode},
    {KEY_C3, pageDownScanCode},     {KEY_IC, insertScanCode},   {KEY_DC, deleteScanCode},
};

constexpr int functionKeyCount = 10;

struct KeySequence {
  const char* sequence;
  int cursesKey;
};

// Normal and application cursor mode, VT220 and rxvt forms, and the keypad
// in application mode, whose digit keys then move like the keys printed on
// them.
constexpr KeySequence commonSequences[] = {
    {"\033[1~", KEY_HOME},  {"\033[7~", KEY_HOME},  {"\033[H", KEY_HOME}, {"\033OH", KEY_HOME},
    {"\033[4~", KEY_END},   {"\033[8~", KEY_END},   {"\033[F", KEY_END},  {"\033OF", KEY_END},
    {"\033[A", KEY_UP},     {"\033OA", KEY_UP},     {"\033[B", KEY_DOWN}, {"\033OB", KEY_DOWN},
    {"\033[C", KEY_RIGHT},  {"\033OC", KEY_RIGHT},  {"\033[D", KEY_LEFT}, {"\033OD", KEY_LEFT},
    {"\033[5~", KEY_PPAGE}, {"\033[6~", KEY_NPAGE}, {"\033[2~", KEY_IC},  {"\033[3~", KEY_DC},
    {"\033[E", KEY_B2},     {"\033OE", KEY_B2},     {"\033[G", KEY_B2},   {"\033Ow", KEY_A1},
    {"\033Ox", KEY_UP},     {"\033Oy", KEY_A3},     {"\033Ot", KEY_LEFT}, {"\033Ou", KEY_B2},
    {"\033Ov", KEY_RIGHT},  {"\033Oq", KEY_C1},     {"\033Or", KEY_DOWN}, {"\033Os", KEY_C3},
    {"\033OM", KEY_ENTER},
};

// Characters outside ASCII mean nothing to the game; they arrive as one code
// that no command uses.
constexpr int otherCharacterCode = 0xFF;
constexpr int lineFeedCode = 10;
constexpr int backspaceCode = 8;
constexpr int ctrlAtScanCode = 3;

}  // namespace

int KeyCodesOfCursesKey(int cursesKey, int codes[2]) {
  if (cursesKey == KEY_RESIZE) return 0;
  if (cursesKey == KEY_ENTER) {
    codes[0] = enterCode;
    return 1;
  }
  if (cursesKey == KEY_BACKSPACE) {
    codes[0] = backspaceCode;
    return 1;
  }
  codes[0] = extendedKeyPrefix;
  codes[1] = unknownScanCode;
  for (const ScanCodeOfKey& entry : scanCodes) {
    if (entry.cursesKey == cursesKey) codes[1] = entry.scanCode;
  }
  if (cursesKey >= KEY_F(1) && cursesKey <= KEY_F(functionKeyCount)) {
    codes[1] = f1ScanCode + (cursesKey - KEY_F(1));
  }
  return 2;
}

int KeyCodesOfCharacter(uint32_t character, int codes[2]) {
  // Ctrl-@ sends NUL, which alone would pass for the prefix of a cursor key
  // and swallow the next key; a DOS console gives it as 0 and scan code 3.
  if (character == 0) {
    codes[0] = extendedKeyPrefix;
    codes[1] = ctrlAtScanCode;
    return 2;
  }
  // Enter is CR in raw mode, but some terminals send LF.
  if (character == lineFeedCode) {
    codes[0] = enterCode;
  } else {
    codes[0] = character < 0x80 ? static_cast<int>(character) : otherCharacterCode;
  }
  return 1;
}

void DefineMissingKeySequences() {
  for (const KeySequence& entry : commonSequences) {
    if (key_defined(entry.sequence) == 0) define_key(entry.sequence, entry.cursesKey);
  }
}

}  // namespace gomoku::text
