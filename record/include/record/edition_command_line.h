// The command line both editions read: --help, --version, --record FILE,
// --level N and --computer-first.
#pragma once

#include <optional>

namespace gomoku::record {

// Reads the arguments: --level chooses the computer's level for the run
// (level/computer_level.h), --record opens the file before anything is
// drawn. Empty when the program is to run; otherwise the exit status, the
// answer or the one line of the mistake already given.
std::optional<int> ReadEditionCommandLine(int argc, char** argv, const char* program,
                                          const char* summary);

// --computer-first: the computer places the first stone of every game.
bool ComputerPlaysFirst();

}  // namespace gomoku::record
