// The picture the cursor input probe waits on, drawn the same way in the
// window and in the headless reference.
#pragma once

#include "platform/screen.h"

using namespace gomoku::platform;

namespace probe {

// The main loop's call: a 12-row light grey bar anchored at (320, 240).
inline constexpr int anchorX_px = 320;
inline constexpr int anchorY_px = 240;
inline constexpr int barHeight_px = 12;
inline constexpr int barColour = 7;

inline void DrawBackground() {
  SetGraphicsScreen();
  DrawFilledBox(0, 0, screenWidth_px - 1, screenHeight_px - 1, 1);
  for (int colour = 0; colour < colourCount; ++colour)
    DrawFilledBox(300 + colour * 3, 220, 302 + colour * 3, 260, colour);
}

}  // namespace probe
