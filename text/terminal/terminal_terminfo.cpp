// What the terminfo entry says: whether the terminal type can be drawn on,
// and capability strings sent through the terminfo output routine. Kept
// apart: term.h defines macros named like ordinary words, so it comes after
// every other header.
// clang-format off
#include "terminal_backend.h"

#include <curses.h>
#include <unistd.h>

#include <cstring>

#include <term.h>

namespace gomoku::text {

// clang-format on

namespace {

bool Present(const char* capability) {
  return capability != nullptr && capability != reinterpret_cast<char*>(-1) && *capability != '\0';
}

char* expansion = nullptr;
std::size_t expansionRoom = 0;
std::size_t expansionLength = 0;

int AppendToExpansion(int byte) {
  if (expansionLength < expansionRoom) expansion[expansionLength++] = static_cast<char>(byte);
  return byte;
}

}  // namespace

const char* TerminfoString(const char* name) {
  const char* capability = tigetstr(name);
  return Present(capability) ? capability : nullptr;
}

TerminalProbe ProbeTerminalType() {
  int error = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &error) != OK)
    return TerminalProbe{TerminalFit::Unknown, nullptr};
  const bool addressing = Present(tigetstr("cup"));
  const bool clearing = Present(tigetstr("clear"));
  del_curterm(cur_term);
  if (!addressing && !clearing) {
    return TerminalProbe{TerminalFit::Lacking,
                         "cursor addressing (cup) and clearing the screen (clear)"};
  }
  if (!addressing) return TerminalProbe{TerminalFit::Lacking, "cursor addressing (cup)"};
  if (!clearing) return TerminalProbe{TerminalFit::Lacking, "clearing the screen (clear)"};
  return TerminalProbe{TerminalFit::Usable, nullptr};
}

std::size_t ExpandCapabilities(std::initializer_list<const char*> names, char* buffer,
                               std::size_t size) {
  expansion = buffer;
  expansionRoom = size;
  expansionLength = 0;
  for (const char* name : names) {
    const char* capability = tigetstr(name);
    if (Present(capability)) tputs(capability, 1, AppendToExpansion);
  }
  expansion = nullptr;
  return expansionLength;
}

std::size_t ExpandCursorMove(int row, int column, char* buffer, std::size_t size) {
  const char* address = TerminfoString("cup");
  if (address == nullptr) return 0;
  expansion = buffer;
  expansionRoom = size;
  expansionLength = 0;
  tputs(tparm(address, row, column), 1, AppendToExpansion);
  expansion = nullptr;
  return expansionLength;
}

}  // namespace gomoku::text
