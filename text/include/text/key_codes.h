// The key codes the text edition reads: one code for a key with a character,
// extendedKeyPrefix and then a scan code for a key without one.
#pragma once

namespace gomoku::text {

inline constexpr int ctrlCCode = 3;
inline constexpr int enterCode = 13;
inline constexpr int spaceCode = 32;
inline constexpr int extendedKeyPrefix = 0;

inline constexpr int homeScanCode = 71;
inline constexpr int upScanCode = 72;
inline constexpr int pageUpScanCode = 73;
inline constexpr int leftScanCode = 75;
inline constexpr int keypadCentreScanCode = 76;
inline constexpr int rightScanCode = 77;
inline constexpr int endScanCode = 79;
inline constexpr int downScanCode = 80;
inline constexpr int pageDownScanCode = 81;
inline constexpr int insertScanCode = 82;
inline constexpr int deleteScanCode = 83;
inline constexpr int f1ScanCode = 59;
// A key the console cannot name still arrives, as this scan code, so that it
// is ignored like any other key without a command.
inline constexpr int unknownScanCode = 0;

}  // namespace gomoku::text
