/*
 * Reads the command line and, when a record file is named, starts recording before the program
 * goes on. An empty result means carry on; a number is the exit code to end with.
 */
#include "record/edition_command_line.h"

#include "cli/command_line.h"
#include "record/record_file.h"

namespace gomoku::record {

namespace {

constexpr cli::ProgramOption editionOptions[] = {
    {"record", "FILE", "append every game played to FILE, in SGF"},
};

}  // namespace

std::optional<int> ReadEditionCommandLine(int argc, char** argv, const char* program,
                                          const char* summary) {
  const char* recordPath = nullptr;
  // The table has a single option, so the callback need not ask which one was found.
  const auto found = [&](const cli::ProgramOption&, const char* argument) { recordPath = argument; };
  if (const std::optional<int> exit =
          cli::ReadCommandLine(argc, argv, cli::Program{program, summary, editionOptions}, found)) {
    return exit;
  }
  if (recordPath == nullptr) return std::nullopt;
  if (const int error = RecordGamesToFile(recordPath, program)) {
    ReportRecordFileError(program, recordPath, error);
    return cli::usageExitCode;
  }
  return std::nullopt;
}

}  // namespace gomoku::record
