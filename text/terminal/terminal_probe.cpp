// Kept apart: term.h defines macros named like ordinary words, so it comes
// after every other header.
// clang-format off
#include "terminal_backend.h"

#include <curses.h>
#include <unistd.h>

#include <cstring>

#include <term.h>

namespace gomoku::text {


// clang-format on

namespace {
constexpr char fallbackClear[] = "\033[H\033[2J";
}

bool ProbeTerminalType(char* clearSequence, std::size_t size) {
  int error = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) return false;
  const char* sequence = tigetstr("clear");
  if (sequence == nullptr || sequence == reinterpret_cast<char*>(-1) ||
      std::strlen(sequence) >= size) {
    sequence = fallbackClear;
  }
  std::strcpy(clearSequence, sequence);
  del_curterm(cur_term);
  return true;
}

}  // namespace gomoku::text
