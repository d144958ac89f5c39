// The terminal has its own screen readers, which read the grid itself.
#include "text/console.h"

namespace gomoku::text {

void Announce(std::string_view) {}

}  // namespace gomoku::text
