// The command line both editions read: --record FILE and --level N beside
// --help and --version.
#pragma once

#include <optional>

namespace gomoku::cli {

struct EditionOptions {
  int level = 0;
  const char* recordPath = nullptr;  // none: nothing is recorded
};

// Reads the arguments into options, a level from 0 to highestLevel. Empty
// when the program is to run; otherwise the exit status, the answer or the
// one line of the mistake already given.
std::optional<int> ReadEditionOptions(int argc, char** argv, const char* program, const char* summary,
                                      int highestLevel, EditionOptions& options);

}  // namespace gomoku::cli
