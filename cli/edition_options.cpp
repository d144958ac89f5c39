/*
 * Builds the option table, has ReadCommandLine scan it and stores what was given in the caller's
 * options. The record path and the choice of who begins are written during the scan, the level
 * only afterwards, once its text has passed the range check. An early exit can therefore leave the
 * options partly filled.
 */
#include "cli/edition_options.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "cli/command_line.h"

namespace gomoku::cli {

namespace {

// Keys that the game's own key list on the screen leaves out.
constexpr const char* keysHelp =
    "Keys besides the game's own, while you are to move:\n"
    "  Backspace            take back your last stone and the computer's answer\n"
    "  ? or F2              move the cursor to the move the computer would make for you\n";

}  // namespace

std::optional<int> ReadEditionOptions(int argc, char** argv, const char* program, const char* summary,
                                      int highestLevel, EditionOptions& options) {
  // Held in a named string because the table below keeps only its c_str pointer, which must last
  // through the scan.
  const std::string levelHelp =
      "level 0 (classic, the default) to " + std::to_string(highestLevel) + " (strongest)";
  const ProgramOption editionOptions[] = {
      {"record", "FILE", "append every game played to FILE, in SGF"},
      {"level", "N", levelHelp.c_str()},
      {"computer-first", nullptr, "the computer places the first stone of every game"},
  };
  // A repeated --level overwrites this, so only the last one given is range-checked.
  const char* levelText = nullptr;
  const auto found = [&](const ProgramOption& option, const char* argument) {
    if (std::strcmp(option.name, "computer-first") == 0) {
      options.computerFirst = true;
      return;
    }
    (std::strcmp(option.name, "level") == 0 ? levelText : options.recordPath) = argument;
  };
  const Program edition{program, summary, editionOptions, keysHelp};
  if (const std::optional<int> exit = ReadCommandLine(argc, argv, edition, found)) return exit;
  if (levelText != nullptr) {
    const std::optional<uint64_t> level =
        ReadWholeNumber(edition, "level", levelText, static_cast<uint64_t>(highestLevel));
    if (!level) return usageExitCode;
    options.level = static_cast<int>(*level);
  }
  return std::nullopt;
}

}  // namespace gomoku::cli
