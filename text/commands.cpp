/*
 * Turns key codes into command letters through two constant tables, one for characters and one for
 * scan codes. AwaitCommand ties the parts together: it reads a key, picks the table by whether the
 * extended prefix came first, and returns only a command that is live. No state is kept between
 * calls.
 */
#include "text/commands.h"

#include "text/console.h"
#include "text/key_codes.h"
#include "text/text_screen.h"

namespace gomoku::text {

using namespace engine;

namespace {

struct KeyCommand {
  int code;
  char command;
};

constexpr KeyCommand characterCommands[] = {
    {ctrlCCode, 'Q'}, {enterCode, 'E'}, {spaceCode, 'E'}, {'N', 'N'},
    {'Q', 'Q'},       {'A', 'A'},       {'P', 'P'},       {'H', 'H'},
    {backspaceCode, takeBackCommand}, {deleteCharacterCode, takeBackCommand}, {'?', hintCommand},
};

constexpr KeyCommand scanCodeCommands[] = {
    {homeScanCode, '7'},  {upScanCode, 'U'},  {pageUpScanCode, '9'}, {leftScanCode, 'L'},
    {rightScanCode, 'R'}, {endScanCode, '1'}, {downScanCode, 'D'},   {pageDownScanCode, '3'},
    {f2ScanCode, hintCommand},
};

template <std::size_t size>
constexpr char Lookup(const KeyCommand (&table)[size], int code) {
  for (const KeyCommand& entry : table) {
    if (entry.code == code) return entry.command;
  }
  return noCommand;
}

}  // namespace

char CommandOfCharacter(int code) { return Lookup(characterCommands, code); }

char CommandOfScanCode(int scanCode) { return Lookup(scanCodeCommands, scanCode); }

void FlushKeyboard() {
  while (KeyWaiting()) ReadKeyCode();
}

int ReadUpcasedKey() {
  const int code = ReadKeyCode();
  // 'q' is 113, and 113 - 97 + 65 gives 81, 'Q'; codes outside a to z, the prefix 0 among them,
  // pass unchanged.
  return code >= 'a' && code <= 'z' ? code - 'a' + 'A' : code;
}

char AwaitCommand(int column, int row, LiveKeys live) {
  for (;;) {
    MoveCursorToCell(column, row);
    const int code = ReadUpcasedKey();
    // The scan code is not upper-cased: it is read as it comes.
    const char command =
        code == extendedKeyPrefix ? CommandOfScanCode(ReadKeyCode()) : CommandOfCharacter(code);
    // The tables always map these two keys, so the game's state is applied here: with the default
    // LiveKeys both are dropped like unknown keys.
    const bool dead = (command == takeBackCommand && !live.takeBack) || (command == hintCommand && !live.hint);
    if (command != noCommand && !dead) return command;
    FlushKeyboard();
  }
}

}  // namespace gomoku::text
