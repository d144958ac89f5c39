// pbrain-gomoku: the engine as a brain of the tournament managers' pipe
// protocol, on standard input and output.
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "brain/session.h"
#include "cli/clock_seed.h"
#include "cli/command_line.h"
#include "cli/one_line_text.h"
#include "sized_board.h"

using namespace gomoku::brain;
using namespace gomoku::cli;

namespace {

constexpr ProgramOption options[] = {
    {"seed", "N", "start the random term from N, to play a match again move for move"},
    {"level", "N", "play at level N: 0 the classic one-move choice, 1 to 4 looking further ahead (4, the default)"},
};
static_assert(highestBrainLevel == 4, "--help names the levels");
constexpr Program program{"pbrain-gomoku",
                          "Five in a row for tournament managers, through their pipe protocol.",
                          options};

// Longer lines are cut here; the rest up to the line end is dropped.
constexpr std::size_t lineLimit = 4096;

// Every answer goes out at once: the manager waits for it before it writes again.
void Send(const std::string& answer) {
  if (answer.empty()) return;
  if (std::fwrite(answer.data(), 1, answer.size(), stdout) != answer.size() || std::fflush(stdout) != 0) {
    std::fprintf(stderr, "%s: cannot write the answer: %s\n", program.name, std::strerror(errno));
    std::exit(EXIT_FAILURE);
  }
}

// A whole number from text, all of it, within the type.
template <class Number>
bool ReadNumber(const char* argument, Number& value) {
  const std::string_view text = argument;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && error == std::errc{} && end == text.data() + text.size();
}

// The manager's lines, read on a thread of their own so that END is seen
// while a search runs: it stops the search through the session's flag and
// ends the reading; so does the end of input.
class LineReader {
 public:
  explicit LineReader(std::atomic<bool>& stop) : stop_(stop), thread_([this] { Read(); }) {}
  ~LineReader() { thread_.join(); }

  // The next line, waiting for it; none once the input has ended.
  std::optional<std::string> Next() {
    std::unique_lock lock(mutex_);
    arrived_.wait(lock, [this] { return !lines_.empty() || ended_; });
    if (lines_.empty()) return std::nullopt;
    std::string line = std::move(lines_.front());
    lines_.pop_front();
    return line;
  }

 private:
  // A line ends at CR, at LF or at CR LF; the LF of a CR LF ends an empty
  // line, which the session ignores. A line cut off by the end of input is
  // dropped, as the end of input ends the program at once.
  void Read() {
    std::string line;
    for (int c = std::getchar(); c != EOF; c = std::getchar()) {
      if (c != '\r' && c != '\n') {
        if (line.size() < lineLimit) line += static_cast<char>(c);
        continue;
      }
      const bool end = IsEnd(line);
      if (end) stop_ = true;
      {
        const std::lock_guard lock(mutex_);
        lines_.push_back(std::move(line));
      }
      arrived_.notify_one();
      line.clear();
      if (end) return;
    }
    stop_ = true;
    {
      const std::lock_guard lock(mutex_);
      ended_ = true;
    }
    arrived_.notify_one();
  }

  std::atomic<bool>& stop_;
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::deque<std::string> lines_;
  bool ended_ = false;
  std::thread thread_;
};

}  // namespace

int main(int argc, char** argv) {
  const char* seedText = nullptr;
  const char* levelText = nullptr;
  const auto found = [&](const ProgramOption& option, const char* argument) {
    (std::strcmp(option.name, "seed") == 0 ? seedText : levelText) = argument;
  };
  if (const std::optional<int> exit = ReadCommandLine(argc, argv, program, found)) return *exit;
  uint64_t seed = ClockSeed();
  if (seedText != nullptr && !ReadNumber(seedText, seed)) {
    std::fprintf(stderr, "%s: --seed wants a whole number from 0 to 18446744073709551615, not '%s' (see %s --help)\n",
                 program.name, OneLineText(seedText, BeyondAscii::Kept).c_str(), program.name);
    return usageExitCode;
  }
  int level = highestBrainLevel;
  if (levelText != nullptr && (!ReadNumber(levelText, level) || level < 0 || level > highestBrainLevel)) {
    std::fprintf(stderr, "%s: --level wants a whole number from 0 to %d, not '%s' (see %s --help)\n", program.name,
                 highestBrainLevel, OneLineText(levelText, BeyondAscii::Kept).c_str(), program.name);
    return usageExitCode;
  }

  Session session{seed, level};
  LineReader reader{session.stop};
  std::string answer;
  // Each line is handled as soon as its end comes in, without waiting for
  // what follows; a search that END or the end of input cut short still
  // answers its move.
  while (const std::optional<std::string> line = reader.Next()) {
    answer.clear();
    if (HandleLine(session, *line, answer) == Next::End) break;
    Send(answer);
  }
  return EXIT_SUCCESS;
}
