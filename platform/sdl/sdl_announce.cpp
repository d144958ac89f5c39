// The window has no screen reader channel: nothing is told.
#include "platform/announce.h"

namespace gomoku::platform {

void Announce(std::string_view) {}

void AnnounceScreen(ScreenUp) {}

}  // namespace gomoku::platform
