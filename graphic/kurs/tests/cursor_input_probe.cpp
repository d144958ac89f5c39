// Waits on CursorInput in a real window the way gomoku's main loop does and
// reports every event on standard output, one line each:
//   ready
//   input KEYBYTES buttons B X Y      (KEYBYTES: decimal codes, "-" for none)
//   released B                        (after a click: the release was seen)
// Escape ends the program with exit code 0.
#include <cstdio>
#include <string>

#include "graphic/kurs/kurs.h"
#include "probe_picture.h"
#include "platform/screen.h"

using namespace gomoku::platform;
using namespace gomoku::KURS;

namespace {

std::string Codes(const std::string& keyText) {
  if (keyText.empty()) return "-";
  std::string codes;
  for (char c : keyText) {
    if (!codes.empty()) codes += ',';
    codes += std::to_string(static_cast<uint8_t>(c));
  }
  return codes;
}

}  // namespace

int main() {
  probe::DrawBackground();
  pointerDriverPresent = -1;
  std::printf("ready\n");
  std::fflush(stdout);
  int16_t buttons = 0, pointerY = 0, pointerX = 0;
  for (;;) {
    int16_t x = probe::anchorX_px, y = probe::anchorY_px, height = probe::barHeight_px,
            options = 0x40F, colour = probe::barColour, page = -1;
    std::string key;
    gomoku::KURS::CursorInput(x, y, height, options, buttons, pointerY, pointerX, colour, page, key);
    std::printf("input %s buttons %d %d %d\n", Codes(key).c_str(), buttons, pointerX, pointerY);
    if (buttons != 0) {
      int16_t one = 1, zero = 0, releaseOptions = static_cast<int16_t>(buttons * 16),
              scratchButtons = 0, scratchY = 0, scratchX = 0;
      std::string scratch;
      gomoku::KURS::CursorInput(one, one, zero, releaseOptions, scratchButtons, scratchY, scratchX, colour,
                        page, scratch);
      std::printf("released %d\n", scratchButtons);
    }
    std::fflush(stdout);
    if (key == "\x1b") break;
  }
  SetTextScreen();
  return 0;
}
