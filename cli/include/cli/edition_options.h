// The command line both editions read: --record FILE, --level N and
// --computer-first beside --help and --version.
#pragma once

#include <optional>

namespace gomoku::cli {

struct EditionOptions {
  int level = 0;
  const char* recordPath = nullptr;  // none: nothing is recorded
  bool computerFirst = false;         // the computer places the first stone of every game
};

// Reads the arguments into options, a level from 0 to highestLevel. Empty
// when the program is to run; otherwise the exit status, the answer or the
// one line of the mistake already given.
std::optional<int> ReadEditionOptions(int argc, char** argv, const char* program, const char* summary,
                                      int highestLevel, EditionOptions& options);

}  // namespace gomoku::cli
