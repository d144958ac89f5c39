// gomoku-text: five in a row against the computer on an 80 x 25 terminal.
#include <cstdlib>
#include <optional>

#include "cli/command_line.h"
#include "cli/edition_options.h"
#include "engine/level_play.h"
#include "engine/random_source.h"
#include "record/record_file.h"
#include "text/console.h"
#include "text/text_edition.h"

using namespace gomoku;
using namespace gomoku::engine;
using namespace gomoku::text;

namespace {

constexpr const char* program = "gomoku-text";

// Lives for the whole run; too large to sit on the stack comfortably.
TextEdition edition = CreateTextEdition();

}  // namespace

int main(int argc, char** argv) {
  cli::EditionOptions options;
  if (const std::optional<int> exit = cli::ReadEditionOptions(
          argc, argv, program, "Five in a row against the computer on an 80 x 25 terminal.", highestLevel, options)) {
    return *exit;
  }
  edition.computer = level::ComputerPlayer(options.level);
  edition.computerFirst = options.computerFirst;
  // The record file is opened before anything is drawn.
  if (options.recordPath != nullptr &&
      !record::RecordGamesToFile(options.recordPath, program, edition.computer.Name(program))) {
    return cli::usageExitCode;
  }
  OpenConsole();
  SplitMixRandom random = SeededSplitMix(ClockSeed());
  RunTextEdition(edition, random);
  CloseConsole();
  return EXIT_SUCCESS;
}
