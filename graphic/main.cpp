/*
 * Reads the command line, sets up the computer player and the optional record file, then hands
 * control to the endless main loop.
 */
#include <optional>

#include "cli/command_line.h"
#include "cli/edition_options.h"
#include "engine/level_play.h"
#include "graphic/front_end_state.h"
#include "graphic/main_loop.h"
#include "record/record_file.h"

using namespace gomoku;
using namespace gomoku::graphic;

int main(int argc, char** argv) {
  cli::EditionOptions options;
  // A value here is the exit code to leave with at once; an empty one means play on.
  if (const std::optional<int> exit =
          cli::ReadEditionOptions(argc, argv, programName, "Five in a row against the computer in a 640 x 480 window.",
                                  engine::highestLevel, options)) {
    return *exit;
  }
  computerPlayer = level::ComputerPlayer(options.level);
  computerFirst = options.computerFirst;
  // The record file is opened before the window.
  if (options.recordPath != nullptr &&
      !record::RecordGamesToFile(options.recordPath, programName, computerPlayer.Name(programName))) {
    return cli::usageExitCode;
  }
  StartGraphicsEdition();
}
