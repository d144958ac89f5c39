// gomoku-text: five in a row against the computer on an 80 x 25 terminal.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "engine/random_source.h"
#include "record/edition_command_line.h"
#include "text/console.h"
#include "text/text_edition.h"

using namespace gomoku::record;
using namespace gomoku::engine;
using namespace gomoku::text;

namespace {

const char* TerminalType() {
  const char* name = std::getenv("TERM");
  return name != nullptr ? name : "";
}

// Lives for the whole run; too large to sit on the stack comfortably.
TextEdition edition = CreateTextEdition();

}  // namespace

int main(int argc, char** argv) {
  // The record file is opened before anything is drawn.
  if (const std::optional<int> exit = ReadEditionCommandLine(
          argc, argv, "gomoku-text", "Five in a row against the computer on an 80 x 25 terminal.")) {
    return *exit;
  }
  const ConsoleStart start = OpenConsole();
  switch (start.result) {
    case ConsoleOpening::Opened:
      break;
    case ConsoleOpening::NotATerminal:
      std::fputs("gomoku-text: standard input and standard output must be a terminal\n", stderr);
      return EXIT_FAILURE;
    case ConsoleOpening::UnknownTerminal:
      if (TerminalType()[0] == '\0') {
        std::fputs("gomoku-text: the terminal type is unknown: TERM is not set\n", stderr);
      } else {
        std::fprintf(stderr,
                     "gomoku-text: no terminfo entry was found for the terminal type \"%s\" (TERM); "
                     "Debian's ncurses-term package has more entries\n",
                     TerminalType());
      }
      return EXIT_FAILURE;
    case ConsoleOpening::TerminalLacks:
      std::fprintf(stderr, "gomoku-text: cannot use the terminal type \"%s\": it lacks %s\n",
                   TerminalType(), start.lacking);
      return EXIT_FAILURE;
    case ConsoleOpening::SystemError:
      std::fprintf(stderr, "gomoku-text: cannot set up the terminal: %s\n", std::strerror(errno));
      return EXIT_FAILURE;
    case ConsoleOpening::TooSmall:
      std::fprintf(stderr,
                   "gomoku-text: the terminal must be at least %d x %d, but it is %d x %d\n",
                   consoleColumns, consoleRows, start.columns, start.rows);
      return EXIT_FAILURE;
  }
  SplitMixRandom random = SeededSplitMix(ClockSeed());
  RunTextEdition(edition, random);
  CloseConsole();
  return EXIT_SUCCESS;
}
