/*
 * Turns a program's option table into a getopt_long scan that ends at the first help or version
 * request or mistake. The program's own options get codes that lead back to their table entries,
 * which go to the caller's callback with their arguments. The callback runs during the scan, so a
 * mistake further along can still end the run after earlier options were delivered. Numbers are
 * checked by a separate function that the caller runs on an option's text.
 */
#include "cli/command_line.h"

#include <getopt.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "cli/one_line_text.h"
#include "cli/version.h"

namespace gomoku::cli {

namespace {

// Both codes lie below the program's own range and differ from getopt's ':' and '?'. They do not
// make short options: -h is still unknown.
constexpr int helpCode = 'h';
constexpr int versionCode = 'V';
// getopt_long gives a program's own option as its index from here on.
constexpr int firstOwnCode = 256;

void PrintHelp(const Program& program) {
  std::printf("Usage: %s [OPTION]...\n%s\n\nOptions:\n", program.name, program.summary);
  const auto line = [](const char* name, const char* argument, const char* help) {
    char left[64];
    std::snprintf(left, sizeof left, "--%s%s%s", name, argument != nullptr ? " " : "",
                  argument != nullptr ? argument : "");
    std::printf("  %-20s %s\n", left, help);
  };
  for (const ProgramOption& option : program.options) line(option.name, option.argument, option.help);
  line("help", nullptr, "show this help and exit");
  line("version", nullptr, "show the version and exit");
  if (program.epilogue != nullptr) std::printf("\n%s", program.epilogue);
}

// The string OneLineText returns lives until the fprintf call is over, so its pointer stays good
// for the printing.
int UsageError(const Program& program, const char* what, const char* argument) {
  std::fprintf(stderr, "%s: %s '%s' (see %s --help)\n", program.name, what,
               OneLineText(argument, BeyondAscii::Kept).c_str(), program.name);
  return usageExitCode;
}

}  // namespace

std::optional<int> ReadCommandLine(int argc, char** argv, const Program& program,
                                   const OptionFound& found) {
  std::vector<option> options;
  for (std::size_t index = 0; index < program.options.size(); ++index) {
    const ProgramOption& own = program.options[index];
    options.push_back({own.name, own.argument != nullptr ? required_argument : no_argument, nullptr,
                       firstOwnCode + static_cast<int>(index)});
  }
  options.push_back({"help", no_argument, nullptr, helpCode});
  options.push_back({"version", no_argument, nullptr, versionCode});
  // getopt_long finds the end of the table by this all-zero entry.
  options.push_back({nullptr, 0, nullptr, 0});

  // The messages are ours, one line each; no short options, and the
  // arguments are not put in another order.
  opterr = 0;
  optind = 0;  // also forgets a scan left halfway by an earlier call
  for (;;) {
    // The plus ends the scan at the first argument that is no option, and the colon has a missing
    // argument reported as ':' rather than '?'.
    const int code = getopt_long(argc, argv, "+:", options.data(), nullptr);
    if (code == -1) break;
    const char* given = argv[optind - 1];
    switch (code) {
      case helpCode:
        PrintHelp(program);
        return EXIT_SUCCESS;
      case versionCode:
        std::printf("%s %.*s\n", program.name, static_cast<int>(programVersion.size()), programVersion.data());
        return EXIT_SUCCESS;
      case ':':
        return UsageError(program, "missing argument to", given);
      case '?':
        if (std::strncmp(given, "--", 2) == 0) {
          // optopt names a known option given a value it does not take.
          return UsageError(program, optopt != 0 ? "option takes no argument" : "unknown option",
                            given);
        } else {
          const char name[] = {'-', static_cast<char>(optopt), '\0'};
          return UsageError(program, "unknown option", name);
        }
      default:
        // Code 258, for example, is the option at index 2. The test is needed because the default
        // callback is empty, and calling an empty std::function throws.
        if (found) found(program.options[static_cast<std::size_t>(code - firstOwnCode)], optarg);
        break;
    }
  }
  // Options behind a stray word are not read: "file --help" ends here as an error, without the
  // help.
  if (optind < argc) return UsageError(program, "unexpected argument", argv[optind]);
  return std::nullopt;
}

std::optional<uint64_t> ReadWholeNumber(const Program& program, const char* option, const char* text,
                                        uint64_t highest) {
  const std::string_view digits = text;
  uint64_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // For an unsigned value from_chars takes no sign or leading space, and it reports overflow as an
  // error. Comparing end refuses trailing text: "12x" stops after two characters.
  if (!digits.empty() && error == std::errc{} && end == digits.data() + digits.size() && value <= highest) {
    return value;
  }
  std::fprintf(stderr, "%s: --%s wants a whole number from 0 to %llu, not '%s' (see %s --help)\n", program.name,
               option, static_cast<unsigned long long>(highest), text, program.name);
  return std::nullopt;
}

}  // namespace gomoku::cli
