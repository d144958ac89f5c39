// pbrain-gomoku: the engine as a brain of the tournament managers' pipe
// protocol, on standard input and output.
#include <getopt.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <unistd.h>

#include "brain/session.h"

using namespace gomoku::brain;

namespace {

constexpr std::string_view programName = "pbrain-gomoku";
constexpr int usageError = 2;

// Longer lines are cut here; the rest up to the line end is dropped.
constexpr std::size_t lineLimit = 4096;

void PrintHelp() {
  std::printf(
      "Usage: %s [--seed N]\n"
      "Plays five in a row through the pipe protocol of the tournament managers:\n"
      "commands on standard input, answers on standard output.\n"
      "\n"
      "  --seed N     start the random term from N (0 to 2^64 - 1), so that a\n"
      "               match can be played again move for move\n"
      "  --help       print this help and exit\n"
      "  --version    print the version and exit\n",
      programName.data());
}

[[noreturn]] void UsageError(const std::string& message) {
  std::fprintf(stderr, "%s: %s (see %s --help)\n", programName.data(), message.c_str(), programName.data());
  std::exit(usageError);
}

uint64_t ClockSeed() {
  return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) ^
         (static_cast<uint64_t>(getpid()) << 32);
}

// Every answer goes out at once: the manager waits for it before it writes again.
void Send(const std::string& answer) {
  if (answer.empty()) return;
  if (std::fwrite(answer.data(), 1, answer.size(), stdout) != answer.size() || std::fflush(stdout) != 0) {
    std::fprintf(stderr, "%s: cannot write the answer: %s\n", programName.data(), std::strerror(errno));
    std::exit(EXIT_FAILURE);
  }
}

}  // namespace

int main(int argc, char** argv) {
  uint64_t seed = ClockSeed();
  enum : int { seedOption = 1, helpOption, versionOption };
  const option options[] = {{"seed", required_argument, nullptr, seedOption},
                            {"help", no_argument, nullptr, helpOption},
                            {"version", no_argument, nullptr, versionOption},
                            {nullptr, 0, nullptr, 0}};
  opterr = 0;
  for (;;) {
    const int choice = getopt_long(argc, argv, ":", options, nullptr);
    if (choice == -1) break;
    switch (choice) {
      case seedOption: {
        const std::string_view text = optarg;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
        if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
          UsageError("--seed wants a whole number from 0 to 18446744073709551615, not '" + std::string(text) + "'");
        }
        break;
      }
      case helpOption:
        PrintHelp();
        return EXIT_SUCCESS;
      case versionOption:
        std::printf("%s %s\n", programName.data(), GOMOKU_VERSION);
        return EXIT_SUCCESS;
      case ':':
        UsageError("option '" + std::string(argv[optind - 1]) + "' needs a value");
      default:
        UsageError("unknown option '" + std::string(argv[optind - 1]) + "'");
    }
  }
  if (optind < argc) UsageError("unexpected argument '" + std::string(argv[optind]) + "'");

  Session session = CreateSession(seed);
  std::string line;
  std::string answer;
  // A line ends at CR, at LF or at CR LF; the LF of a CR LF ends an empty
  // line, which the session ignores. Each line is handled as soon as its end
  // comes in, without waiting for what follows. The end of input ends the
  // program at once, like END, a line cut off by it included.
  for (int c = std::getchar(); c != EOF; c = std::getchar()) {
    if (c != '\r' && c != '\n') {
      if (line.size() < lineLimit) line += static_cast<char>(c);
      continue;
    }
    answer.clear();
    if (HandleLine(session, line, answer) == Next::End) return EXIT_SUCCESS;
    line.clear();
    Send(answer);
  }
  return EXIT_SUCCESS;
}
