// The terminal's background, found before the first screen: from
// COLORFGBG where it is set, else by asking a terminal of a family that
// answers and waiting a moment for its answer, which the key decoder keeps
// apart from the keys (also when it comes later).
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "text/terminal/background_shade.h"
#include "terminal_backend.h"

namespace gomoku::text {

namespace {

int64_t Now_ms() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

bool SendQuery() {
  std::fflush(stdout);
  const char* next = backgroundQuery;
  std::size_t left = sizeof backgroundQuery - 1;
  while (left > 0) {
    const ssize_t written = write(STDOUT_FILENO, next, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    next += written;
    left -= static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace

BackgroundShade TerminalBackgroundShade() {
  if (const char* colours = std::getenv("COLORFGBG")) return ShadeOfColorFgBg(colours);
  if (!TypeAnswersBackgroundQuery(std::getenv("TERM")) || !SendQuery()) return BackgroundShade::Unknown;
  const int64_t deadline_ms = Now_ms() + backgroundAnswerWait_ms;
  for (;;) {
    // Keys typed meanwhile stay keys.
    if (!ReadTerminalInput()) return BackgroundShade::Unknown;
    if (const std::optional<ReportedColour> colour = TerminalReportedBackground()) return ShadeOfColour(*colour);
    const int64_t left_ms = deadline_ms - Now_ms();
    if (left_ms <= 0) return BackgroundShade::Unknown;
    pollfd input{STDIN_FILENO, POLLIN, 0};
    poll(&input, 1, static_cast<int>(left_ms));
  }
}

}  // namespace gomoku::text
