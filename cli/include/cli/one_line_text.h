// Text from outside (a file name, an argument, a manager's line) fit to stand
// in one line of a message: a control character would break the line or
// work on the terminal, so each is shown as "?".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace gomoku::cli {

// Bytes past ASCII stay for a reader that takes UTF-8 (a terminal), and go
// for one that wants plain ASCII (a manager reading the brain's answers).
enum class BeyondAscii : uint8_t { Kept, Replaced };

std::string OneLineText(std::string_view text, BeyondAscii beyondAscii);

}  // namespace gomoku::cli
