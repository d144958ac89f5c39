// Line patterns: the eight cells around a cell along one direction, four
// each way, read as a 16-bit key, and what a stone of either side on the
// middle cell would make in that line, looked up in tables built once.
#pragma once

#include <array>
#include <cstdint>

#include "engine/game_state.h"

namespace GOMOKU_ENGINE_NAMESPACE {

// What a stone of one side on an empty cell makes in one line: a five; two
// or more cells that would each complete a five (an open four); one such
// cell (a four); a cell that would then make an open four (an open three)
// or a four (a three); a cell that would then make an open three (an open
// two) or a three (a two).
enum LineThreat : uint8_t {
  LineNone,
  LineTwo,
  LineOpenTwo,
  LineThree,
  LineOpenThree,
  LineFour,
  LineOpenFour,
  LineFive
};
inline constexpr int lineThreatCount = LineFive + 1;

// The same over the four lines, strongest first: a five; two fives to be
// made at once (an open four, or fours in two lines); a four with an open
// three; two open threes; a four; an open three; anything less.
enum CellThreat : uint8_t {
  ThreatNone,
  ThreatThree,
  ThreatFour,
  ThreatOpenThree,
  ThreatDoubleThree,
  ThreatFourThree,
  ThreatDoubleFour,
  ThreatFive
};
inline constexpr int cellThreatCount = ThreatFive + 1;

inline constexpr int patternReach = 4;
inline constexpr unsigned patternKeyCount = 1u << (4 * patternReach);
// A cell of a key, two bits: empty, a stone of side 0 or side 1, or beyond
// the board's edge.
enum PatternCell : uint8_t { PatternEmpty, PatternSide0, PatternSide1, PatternWall };

// Where in a key the cell `offset` steps along the line lies (offset -4 to
// 4, not 0): the key's two lowest bits are offset -4.
constexpr int PatternShift(int offset) { return 2 * (offset < 0 ? offset + patternReach : offset + patternReach - 1); }

// A line's threats for both sides, side 0's in the low four bits. Where
// only exactly five win, a run longer than five makes nothing; the cells
// beyond the key count as empty, so a five there is only a candidate, to
// be tested on the board.
// Made by MakeLinePatterns, once, when the first search board is loaded: a
// program that plays level 0 alone never pays for it at start.
extern std::array<std::array<uint8_t, patternKeyCount>, 2> linePatternTable;
// Safe to call again and from several threads; only the first call works.
void MakeLinePatterns();
inline uint8_t LinePatterns(uint16_t key, bool exactFive) { return linePatternTable[exactFive][key]; }
inline LineThreat LinePattern(int s, uint16_t key, bool exactFive) {
  return static_cast<LineThreat>((LinePatterns(key, exactFive) >> (4 * s)) & 7);
}

// A cell's four lines' threats, three bits a direction, direction d at bit 3 d.
inline constexpr unsigned packedLinesCount = 1u << (3 * directionCount);

constexpr CellThreat CellThreatOf(unsigned packedLines) {
  int fives = 0, openFours = 0, fours = 0, openThrees = 0, threes = 0;
  for (int direction = 0; direction < directionCount; ++direction) {
    const auto line = static_cast<LineThreat>((packedLines >> (3 * direction)) & 7);
    fives += line == LineFive;
    openFours += line == LineOpenFour;
    fours += line == LineFour || line == LineOpenFour;
    openThrees += line == LineOpenThree;
    threes += line == LineThree;
  }
  if (fives > 0) return ThreatFive;
  if (openFours > 0 || fours >= 2) return ThreatDoubleFour;
  if (fours == 1 && openThrees > 0) return ThreatFourThree;
  if (openThrees >= 2) return ThreatDoubleThree;
  if (fours == 1) return ThreatFour;
  if (openThrees == 1) return ThreatOpenThree;
  if (threes > 0) return ThreatThree;
  return ThreatNone;
}

// A cell's four line threats without their directions, numbered 0 (no
// threat in any line) to lineComboCount - 1: sorted down, a >= b >= c >= d
// ranks as C(a+3,4) + C(b+2,3) + C(c+1,2) + d.
inline constexpr int lineComboCount = 330;
constexpr int LineComboOf(unsigned packedLines) {
  unsigned v[directionCount] = {};
  for (int direction = 0; direction < directionCount; ++direction) v[direction] = (packedLines >> (3 * direction)) & 7;
  for (int i = 1; i < directionCount; ++i) {
    for (int j = i; j > 0 && v[j - 1] < v[j]; --j) {
      const unsigned swap = v[j];
      v[j] = v[j - 1];
      v[j - 1] = swap;
    }
  }
  const auto choose = [](unsigned n, unsigned k) {
    unsigned r = 1;
    for (unsigned i = 0; i < k; ++i) r = r * (n - i) / (i + 1);
    return n < k ? 0u : r;
  };
  return static_cast<int>(choose(v[0] + 3, 4) + choose(v[1] + 2, 3) + choose(v[2] + 1, 2) + v[3]);
}

}  // namespace GOMOKU_ENGINE_NAMESPACE
