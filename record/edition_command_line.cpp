/*
 * Turns a program's arguments into a computer level, a record file and a flag for who places the
 * first stone. Level and path are only collected while the shared reader goes through the
 * arguments and take effect afterwards, so a run that ends in the reader changes neither. The flag
 * stays for the whole run and reads false until the option is found.
 */
#include "record/edition_command_line.h"

#include <cstring>
#include <string>

#include "cli/command_line.h"
#include "engine/level_play.h"
#include "level/computer_level.h"
#include "record/record_file.h"

namespace gomoku::record {

namespace {

// Has to stand above the table, which takes its c_str(): objects in one file are initialised in
// order.
const std::string levelHelp =
    "level 0 (classic, the default) to " + std::to_string(engine::highestLevel) + " (strongest)";

const cli::ProgramOption editionOptions[] = {
    {"record", "FILE", "append every game played to FILE, in SGF"},
    {"level", "N", levelHelp.c_str()},
    {"computer-first", nullptr, "the computer places the first stone of every game"},
};

// Keys that the game's own key list on the screen leaves out.
constexpr const char* keysHelp =
    "Keys besides the game's own, while you are to move:\n"
    "  Backspace            take back your last stone and the computer's answer\n"
    "  ?                    move the cursor to the move the computer would make for you\n";

bool computerFirst = false;

}  // namespace

std::optional<int> ReadEditionCommandLine(int argc, char** argv, const char* program,
                                          const char* summary) {
  const char* recordPath = nullptr;
  const char* levelText = nullptr;
  // Any name but the two compared here lands in recordPath, so a further table entry needs its own
  // branch.
  const auto found = [&](const cli::ProgramOption& option, const char* argument) {
    if (std::strcmp(option.name, "computer-first") == 0) {
      computerFirst = true;
      return;
    }
    (std::strcmp(option.name, "level") == 0 ? levelText : recordPath) = argument;
  };
  const cli::Program edition{program, summary, editionOptions, keysHelp};
  if (const std::optional<int> exit = cli::ReadCommandLine(argc, argv, edition, found)) return exit;
  // Settled before the record file is opened, so a rejected level leaves no new file behind.
  if (levelText != nullptr) {
    const std::optional<uint64_t> level = cli::ReadWholeNumber(edition, "level", levelText, engine::highestLevel);
    if (!level) return cli::usageExitCode;
    level::ChooseLevel(static_cast<int>(*level));
  }
  if (recordPath == nullptr) return std::nullopt;
  if (const int error = RecordGamesToFile(recordPath, program)) {
    ReportRecordFileError(program, recordPath, error);
    return cli::usageExitCode;
  }
  return std::nullopt;
}

bool ComputerPlaysFirst() { return computerFirst; }

}  // namespace gomoku::record
