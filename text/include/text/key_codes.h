// The key codes the text edition reads: one code for a key with a character,
// extendedKeyPrefix and then a PC scan code for a key without one.
#pragma once

#include "pc/scan_codes.h"

namespace gomoku::text {

inline constexpr int ctrlCCode = 3;
inline constexpr int enterCode = 13;
inline constexpr int spaceCode = 32;
inline constexpr int extendedKeyPrefix = 0;
// Terminals send either for Backspace.
inline constexpr int backspaceCode = 8;
inline constexpr int deleteCharacterCode = 127;

using pc::deleteScanCode;
using pc::downScanCode;
using pc::endScanCode;
using pc::f1ScanCode;
using pc::f2ScanCode;
using pc::homeScanCode;
using pc::insertScanCode;
using pc::keypadCentreScanCode;
using pc::leftScanCode;
using pc::pageDownScanCode;
using pc::pageUpScanCode;
using pc::rightScanCode;
using pc::upScanCode;
// A key the console cannot name still arrives, as this scan code, so that it
// is ignored like any other key without a command.
inline constexpr int unknownScanCode = 0;

}  // namespace gomoku::text
