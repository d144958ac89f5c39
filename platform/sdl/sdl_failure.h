// A window that cannot open says why in one line on stderr, and the
// program ends with exit status 1.
#pragma once

namespace gomoku::platform {

[[noreturn]] void FailToStart(const char* reason);

}  // namespace gomoku::platform
