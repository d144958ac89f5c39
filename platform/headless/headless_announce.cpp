// Announcements kept for the tests, in order.
#include "device.h"
#include "platform/headless.h"

namespace gomoku::platform {

namespace {

std::vector<std::string> said;
ScreenUp screenUp = ScreenUp::Board;

}  // namespace

// Stores a copy, since the viewed text need not outlive the call.
void DeviceAnnounce(std::string_view text) { said.emplace_back(text); }

void DeviceAnnounceScreen(ScreenUp screen) { screenUp = screen; }

// The reference stays live: later announcements are appended to it and clearing empties it, so
// copy it to keep a snapshot.
const std::vector<std::string>& HeadlessAnnouncements() { return said; }

ScreenUp HeadlessScreenUp() { return screenUp; }

void HeadlessClearAnnouncements() {
  said.clear();
  screenUp = ScreenUp::Board;
}

}  // namespace gomoku::platform
