// The terminal's modes that the program sets beyond curses, and the
// sequences that undo them at a stop and at a fatal signal.
#include <curses.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "terminal_backend.h"

namespace gomoku::text {

namespace {

// Bracketed paste, where the terminal has it: on while the program runs.
char pasteOn[32];
std::size_t pasteOnLength = 0;
char pasteOff[32];
std::size_t pasteOffLength = 0;

std::size_t AppendPasteOff(char* buffer, std::size_t length, std::size_t size) {
  if (length + pasteOffLength > size) return length;
  std::memcpy(buffer + length, pasteOff, pasteOffLength);
  return length + pasteOffLength;
}

}  // namespace

// Raw mode, but the suspend key still stops the program; the interrupt and
// quit keys stay keys, and curses keeps these settings as the program's.
void KeepSuspendKey() {
  termios modes{};
  if (tcgetattr(STDIN_FILENO, &modes) != 0) return;
  modes.c_lflag |= ISIG;
  modes.c_cc[VINTR] = _POSIX_VDISABLE;
  modes.c_cc[VQUIT] = _POSIX_VDISABLE;
  tcsetattr(STDIN_FILENO, TCSANOW, &modes);
  def_prog_mode();
}

// The entry's own bracketed-paste strings, or the usual ones for the types
// known to have it.
void ChoosePasteBrackets() {
  pasteOnLength = ExpandCapabilities({"BE"}, pasteOn, sizeof pasteOn);
  pasteOffLength = ExpandCapabilities({"BD"}, pasteOff, sizeof pasteOff);
  if (pasteOnLength > 0 && pasteOffLength > 0) return;
  pasteOnLength = pasteOffLength = 0;
  const char* type = std::getenv("TERM");
  if (type == nullptr) return;
  for (const char* family : {"xterm", "tmux", "screen", "rxvt", "vte", "gnome", "konsole", "alacritty",
                             "foot", "kitty"}) {
    if (std::strncmp(type, family, std::strlen(family)) == 0) {
      constexpr char on[] = "\033[?2004h";
      constexpr char off[] = "\033[?2004l";
      std::memcpy(pasteOn, on, sizeof on - 1);
      pasteOnLength = sizeof on - 1;
      std::memcpy(pasteOff, off, sizeof off - 1);
      pasteOffLength = sizeof off - 1;
      return;
    }
  }
}

void SwitchPasteBracketsOn() { WriteAll(pasteOn, pasteOnLength); }

void SetOwnModes() {
  char keypadOn[64];
  WriteAll(keypadOn, ExpandCapabilities({"smkx"}, keypadOn, sizeof keypadOn));
  SwitchPasteBracketsOn();
}

void UndoOwnModes() {
  char keypadOff[64];
  WriteAll(keypadOff, ExpandCapabilities({"rmkx"}, keypadOff, sizeof keypadOff));
  WriteAll(pasteOff, pasteOffLength);
}

std::size_t BuildStopSequence(char* buffer, std::size_t size) {
  std::size_t length = ExpandCapabilities({"sgr0", "cnorm", "rmkx"}, buffer, size);
  length = AppendPasteOff(buffer, length, size);
  length += ExpandCursorMove(LINES - 1, 0, buffer + length, size - length);
  return length + ExpandCapabilities({"rmcup"}, buffer + length, size - length);
}

std::size_t BuildResetSequence(char* buffer, std::size_t size) {
  const std::size_t length = ExpandCapabilities({"sgr0", "cnorm", "rmkx", "rmcup", "clear"}, buffer, size);
  return AppendPasteOff(buffer, length, size);
}

}  // namespace gomoku::text
