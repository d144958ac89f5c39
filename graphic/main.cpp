#include <optional>

#include "cli/command_line.h"
#include "graphic/main_loop.h"

using namespace gomoku::cli;
using namespace gomoku::graphic;

namespace {

constexpr Program program{"gomoku", "Five in a row against the computer in a 640 x 480 window.", {}};

}  // namespace

int main(int argc, char** argv) {
  if (const std::optional<int> exit = ReadCommandLine(argc, argv, program)) return *exit;
  StartGraphicsEdition();
}
