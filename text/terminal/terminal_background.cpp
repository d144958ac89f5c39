// The terminal's background, found before the first screen: from
// COLORFGBG where it is set, else by asking a terminal of a family that
// answers and waiting a moment for its answer, which the key decoder keeps
// apart from the keys (also when it comes later). A multiplexer is asked
// for its attributes as well, whose answer ends the wait sooner when the
// background has none.
#include <poll.h>
#include <unistd.h>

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

}  // namespace

BackgroundShade TerminalBackgroundShade() {
  if (const char* colours = std::getenv("COLORFGBG")) return ShadeOfColorFgBg(colours);
  const char* type = std::getenv("TERM");
  if (!TypeAnswersBackgroundQuery(type)) return BackgroundShade::Unknown;
  const bool multiplexer = TypeIsMultiplexer(type);
  // After what curses may hold, so that the question goes out whole.
  std::fflush(stdout);
  WriteAll(backgroundQuery, sizeof backgroundQuery - 1);
  if (multiplexer) WriteAll(attributesQuery, sizeof attributesQuery - 1);
  const int64_t deadline_ms = Now_ms() + backgroundAnswerWait_ms;
  for (;;) {
    // Keys typed meanwhile stay keys.
    if (!ReadTerminalInput()) return BackgroundShade::Unknown;
    if (const std::optional<ReportedColour> colour = TerminalReportedBackground()) return ShadeOfColour(*colour);
    if (multiplexer && TerminalReportedAttributes()) return BackgroundShade::Unknown;
    const int64_t left_ms = deadline_ms - Now_ms();
    if (left_ms <= 0) return BackgroundShade::Unknown;
    pollfd input{STDIN_FILENO, POLLIN, 0};
    poll(&input, 1, static_cast<int>(left_ms));
  }
}

}  // namespace gomoku::text
