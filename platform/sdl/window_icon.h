// The window's icon, rendered at build time from the desktop entry's artwork
// (packaging/desktop/gomoku.svg): width, height, then the pixels as
// 0xAARRGGBB, the layout of _NET_WM_ICON.
#pragma once

#include <cstdint>

namespace gomoku::platform {

inline constexpr int windowIconSize_px = 64;
extern const uint32_t windowIcon[2 + windowIconSize_px * windowIconSize_px];

}  // namespace gomoku::platform
