// gomoku-text: five in a row against the computer on an 80 x 25 terminal.
#include <cstdlib>
#include <optional>

#include "engine/random_source.h"
#include "record/edition_command_line.h"
#include "text/console.h"
#include "text/text_edition.h"

using namespace gomoku::record;
using namespace gomoku::engine;
using namespace gomoku::text;

namespace {

// Lives for the whole run; too large to sit on the stack comfortably.
TextEdition edition = CreateTextEdition();

}  // namespace

int main(int argc, char** argv) {
  // The record file is opened before anything is drawn.
  if (const std::optional<int> exit = ReadEditionCommandLine(
          argc, argv, "gomoku-text", "Five in a row against the computer on an 80 x 25 terminal.")) {
    return *exit;
  }
  edition.computerFirst = ComputerPlaysFirst();
  OpenConsole();
  SplitMixRandom random = SeededSplitMix(ClockSeed());
  RunTextEdition(edition, random);
  CloseConsole();
  return EXIT_SUCCESS;
}
