/*
 * Prints the reason after the program's short name, then leaves through std::exit, running atexit
 * handlers.
 */
#include "sdl_failure.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace gomoku::platform {

void FailToStart(const char* reason) {
  std::fprintf(stderr, "%s: cannot open a window: %s\n", program_invocation_short_name, reason);
  std::exit(1);
}

}  // namespace gomoku::platform
