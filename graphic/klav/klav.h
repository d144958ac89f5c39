// Module KLAV: the key filter that CursorInput calls after every poll (the
// Cyrillic layout while Scroll Lock is on, upper-casing, acceptance by the
// option word, the 0.1 s pause on graphics screens) and a wait of some seconds.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace KLAV {

// One key of the Cyrillic layout: the code the Latin layout delivers and the
// code page 866 character on the same key.
struct LayoutPair {
  uint8_t keyCode;
  uint8_t resultCode;
};

extern const std::array<LayoutPair, 69> cyrillicLayout;

void KeyFilter(int16_t& savedButtons, int16_t& savedPointerX, int16_t& savedPointerY,
               int16_t& buttons, int16_t& pointerY, int16_t& pointerX, int16_t& shiftState,
               int16_t& options, int16_t& effectiveOptions, int16_t& page, int16_t& accepted,
               std::string& keyText);

void WaitSeconds(double& seconds);

}  // namespace KLAV
