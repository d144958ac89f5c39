#include <optional>

#include "cli/command_line.h"
#include "graphic/main_loop.h"
#include "record/record_file.h"

using namespace gomoku::cli;
using namespace gomoku::graphic;

namespace {

constexpr ProgramOption options[] = {
    {"record", "FILE", "append every game played to FILE, in SGF"},
};
constexpr Program program{"gomoku", "Five in a row against the computer in a 640 x 480 window.", options};

}  // namespace

int main(int argc, char** argv) {
  const char* recordPath = nullptr;
  const auto found = [&](const ProgramOption&, const char* argument) { recordPath = argument; };
  if (const std::optional<int> exit = ReadCommandLine(argc, argv, program, found)) return *exit;
  // The record file is opened before the window.
  if (!gomoku::record::RecordGamesIfAsked(program.name, recordPath)) return usageExitCode;
  StartGraphicsEdition();
}
