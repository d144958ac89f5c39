// The working state of CursorInput. It lives at module level, not in the
// call's frame, so the routine is not re-entrant.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace gomoku::KURS {

inline constexpr int saveAreaColumns = 8;
inline constexpr int saveAreaRows = 14;

struct WorkingState {
  // Colours under the bar by column offset (left to right) and row offset
  // (upward from the bar's bottom row).
  std::array<std::array<int16_t, saveAreaRows>, saveAreaColumns> saveArea;
  int16_t effectiveOptions;
  int16_t pointerBits;
  int16_t effectiveHeight;
  int16_t savedButtons;
  int16_t savedPointerX;
  int16_t savedPointerY;
  int16_t blinkPhase;
  int16_t shiftState;
  int16_t accepted;
};

extern WorkingState working;

// One poll of keyboard, shift flags and pointer, judged by KeyFilter; the
// verdict is left in working.accepted.
void PollOnce(int16_t& buttons, int16_t& pointerY, int16_t& pointerX, int16_t& options,
              int16_t& page, std::string& keyText);

}  // namespace gomoku::KURS
