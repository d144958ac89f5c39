// The command line of both programs, read with getopt_long: --help and
// --version, each program's own options, and one line on standard error for
// anything else.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

namespace gomoku::cli {

struct ProgramOption {
  const char* name;      // the long name, without the dashes
  const char* argument;  // what it takes, as --help shows it; nullptr for nothing
  const char* help;      // one line
};

struct Program {
  const char* name;
  const char* summary;  // one line
  std::span<const ProgramOption> options;
  const char* epilogue = nullptr;  // lines --help shows after the options, or nothing
};

// Exit statuses beside EXIT_SUCCESS and EXIT_FAILURE: a usage error.
inline constexpr int usageExitCode = 2;

// Called once for each of the program's own options given, in order, with its
// argument (nullptr for an option that takes none).
using OptionFound = std::function<void(const ProgramOption& option, const char* argument)>;

// Reads the arguments. Empty when the program is to run; otherwise --help or
// --version has been answered on standard output, or a mistake on standard
// error, and the program ends with the status given.
std::optional<int> ReadCommandLine(int argc, char** argv, const Program& program,
                                   const OptionFound& found = {});

// The whole number given to an option, 0 to highest. Anything else is one
// line on standard error naming the option and the range, and empty: the
// program then ends with usageExitCode.
std::optional<uint64_t> ReadWholeNumber(const Program& program, const char* option, const char* text,
                                        uint64_t highest);

}  // namespace gomoku::cli
