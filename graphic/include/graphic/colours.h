// The colour numbers of the standard 16-colour palette that the edition uses.
#pragma once

#include <cstdint>

#include "engine/game_state.h"

namespace gomoku::graphic {

inline constexpr int16_t colourBlack = 0;
inline constexpr int16_t colourLightGrey = 7;
inline constexpr int16_t colourLightGreen = 10;
inline constexpr int16_t colourLightCyan = 11;
inline constexpr int16_t colourLightRed = 12;
inline constexpr int16_t colourYellow = 14;
inline constexpr int16_t colourWhite = 15;

inline constexpr int16_t gridColour = colourLightGrey;
inline constexpr int16_t winningRowColour = colourLightRed;

// Side 1 light cyan, side 2 light green; an empty cell has no stone to colour.
constexpr int16_t StoneColour(engine::Side side) {
  switch (side) {
    case engine::Side::One:
      return colourLightCyan;
    case engine::Side::Two:
      return colourLightGreen;
    default:
      return colourBlack;
  }
}

}  // namespace gomoku::graphic
