// The screen reader's services reach the backend unchanged; they are the
// core's so that the program calls no backend directly.
#include "device.h"
#include "platform/screen.h"

namespace gomoku::platform {

void Announce(std::string_view text) { DeviceAnnounce(text); }

void AnnounceScreen(ScreenUp screen) { DeviceAnnounceScreen(screen); }

}  // namespace gomoku::platform
