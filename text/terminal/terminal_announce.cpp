// The terminal has its own screen readers, which read the grid itself.
#include "console_backend.h"

namespace gomoku::text {

void BackendAnnounce(std::string_view) {}

}  // namespace gomoku::text
