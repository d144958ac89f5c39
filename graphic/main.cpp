#include <optional>

#include "graphic/front_end_state.h"
#include "graphic/main_loop.h"
#include "record/edition_command_line.h"

using namespace gomoku::record;
using namespace gomoku::graphic;

int main(int argc, char** argv) {
  // The record file is opened before the window.
  if (const std::optional<int> exit = ReadEditionCommandLine(
          argc, argv, "gomoku", "Five in a row against the computer in a 640 x 480 window.")) {
    return *exit;
  }
  computerFirst = ComputerPlaysFirst();
  StartGraphicsEdition();
}
