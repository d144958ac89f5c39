/*
 * Copies the text byte by byte, swapping single bytes for "?", so the result is as long as the
 * input.
 */
#include "cli/one_line_text.h"

namespace gomoku::cli {

std::string OneLineText(std::string_view text, BeyondAscii beyondAscii) {
  std::string shown;
  shown.reserve(text.size());
  for (const char c : text) {
    // Where char is signed, bytes from 0x80 up would be negative and pass for control characters.
    const auto byte = static_cast<unsigned char>(c);
    const bool control = byte < 0x20 || byte == 0x7f;
    const bool replaced = control || (byte >= 0x80 && beyondAscii == BeyondAscii::Replaced);
    shown += replaced ? '?' : c;
  }
  return shown;
}

}  // namespace gomoku::cli
