// What the player would hear from a screen reader as the picture changes,
// and which screen is up, for a backend that can tell them (the page: its
// live region and its key buttons). The window ignores both; the headless
// backend keeps them for the tests.
#pragma once

#include <cstdint>
#include <string_view>

namespace gomoku::platform {

enum class ScreenUp : uint8_t { Board = 0, Prompt = 1, Boss = 2, Credits = 3 };

// ASCII text, said once.
void Announce(std::string_view text);
void AnnounceScreen(ScreenUp screen);

}  // namespace gomoku::platform
