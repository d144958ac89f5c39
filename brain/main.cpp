// pbrain-gomoku: the engine as a brain of the tournament managers' pipe
// protocol, on standard input and output.
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>

#include "brain/session.h"
#include "cli/command_line.h"

using namespace gomoku::brain;
using namespace gomoku::cli;

namespace {

constexpr ProgramOption options[] = {
    {"seed", "N", "start the random term from N, to play a match again move for move"},
};
constexpr Program program{"pbrain-gomoku",
                          "Five in a row for tournament managers, through their pipe protocol.",
                          options};

// Longer lines are cut here; the rest up to the line end is dropped.
constexpr std::size_t lineLimit = 4096;

uint64_t ClockSeed() {
  return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) ^
         (static_cast<uint64_t>(getpid()) << 32);
}

// Every answer goes out at once: the manager waits for it before it writes again.
void Send(const std::string& answer) {
  if (answer.empty()) return;
  if (std::fwrite(answer.data(), 1, answer.size(), stdout) != answer.size() || std::fflush(stdout) != 0) {
    std::fprintf(stderr, "%s: cannot write the answer: %s\n", program.name, std::strerror(errno));
    std::exit(EXIT_FAILURE);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const char* seedText = nullptr;
  const auto found = [&](const ProgramOption&, const char* argument) { seedText = argument; };
  if (const std::optional<int> exit = ReadCommandLine(argc, argv, program, found)) return *exit;
  uint64_t seed = ClockSeed();
  if (seedText != nullptr) {
    const std::string_view text = seedText;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
      std::fprintf(stderr, "%s: --seed wants a whole number from 0 to 18446744073709551615, not '%s' (see %s --help)\n",
                   program.name, seedText, program.name);
      return usageExitCode;
    }
  }

  Session session{seed};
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
