// The PC scan codes the programs name: the second byte a DOS console
// delivers, after a 0, for a key without a character.
#pragma once

namespace gomoku::pc {

inline constexpr int f1ScanCode = 59;
inline constexpr int f2ScanCode = 60;
inline constexpr int homeScanCode = 71;
inline constexpr int upScanCode = 72;
inline constexpr int pageUpScanCode = 73;
inline constexpr int leftScanCode = 75;
// The keypad's 5 with Num Lock off.
inline constexpr int keypadCentreScanCode = 76;
inline constexpr int rightScanCode = 77;
inline constexpr int endScanCode = 79;
inline constexpr int downScanCode = 80;
inline constexpr int pageDownScanCode = 81;
inline constexpr int insertScanCode = 82;
inline constexpr int deleteScanCode = 83;

}  // namespace gomoku::pc
