// What a stone makes in a line, read from the pattern tables, for lines
// written out by hand under both rules.
#include <gtest/gtest.h>

#include <string>

#include "patterns.h"

using namespace gomoku::engine;

namespace {

// Nine cells, the middle one the empty cell asked about: 'x' the side's
// stone, 'o' the other side's, '#' beyond the edge, '.' empty.
uint16_t KeyOf(const std::string& line, bool swapSides) {
  unsigned key = 0;
  for (int offset = -patternReach; offset <= patternReach; ++offset) {
    if (offset == 0) continue;
    const char c = line[offset + patternReach];
    const unsigned own = swapSides ? PatternSide1 : PatternSide0, other = swapSides ? PatternSide0 : PatternSide1;
    const unsigned cell = c == 'x' ? own : c == 'o' ? other : c == '#' ? unsigned{PatternWall} : unsigned{PatternEmpty};
    key |= cell << PatternShift(offset);
  }
  return static_cast<uint16_t>(key);
}

struct LineCase {
  const char* line;
  LineThreat anyFive;    // where a longer run wins too
  LineThreat exactFive;  // where only exactly five win
};

constexpr LineCase lineCases[] = {
    {"..xx.xx..", LineFive, LineFive},
    {".xxx.x...", LineFive, LineFive},
    {"xxxx.x...", LineFive, LineNone},          // six: an overline makes nothing
    {"x.xx.x...", LineOpenFour, LineFour},      // one of its two fives is six
    {"...x.xx..", LineOpenFour, LineOpenFour},  // an open four
    {"...x.x.x.", LineFour, LineFour},          // two gaps, one five
    {"..ox.xx..", LineFour, LineFour},
    {"#.xx.x...", LineOpenFour, LineOpenFour},  // the edge three cells away leaves room
    {"#xxx.....", LineFour, LineFour},          // against the edge
    {"oxxx.o...", LineNone, LineNone},          // a dead four
    {"xx.x.x...", LineFour, LineThree},         // its five would be six
    {"......xx.", LineOpenThree, LineOpenThree},
    {"...o.xx..", LineThree, LineThree},        // closed on one side
    {"...x..x..", LineOpenThree, LineOpenThree},  // a split three
    {"..o..x.xo", LineThree, LineThree},
    {"...o.x.x#", LineNone, LineNone},          // four cells between stone and edge
    {"......x..", LineOpenTwo, LineOpenTwo},
    {"......x.o", LineOpenTwo, LineOpenTwo},   // still room for an open three
    {"...o.xo..", LineNone, LineNone},          // no five fits at all
    {"#.....x.o", LineOpenTwo, LineOpenTwo},
    {"..o..x..o", LineTwo, LineTwo},            // room only for closed threes
    {".........", LineNone, LineNone},
    {"oxxx.xxxo", LineFive, LineNone},
};

TEST(LinePatterns, AStoneMakesWhatTheLineAllowsUnderEitherRule) {
  MakeLinePatterns();
  for (const LineCase& c : lineCases) {
    for (const bool swapSides : {false, true}) {
      const int s = swapSides ? 1 : 0;
      const uint16_t key = KeyOf(c.line, swapSides);
      EXPECT_EQ(int{LinePattern(s, key, false)}, int{c.anyFive}) << c.line << " side " << s;
      EXPECT_EQ(int{LinePattern(s, key, true)}, int{c.exactFive}) << c.line << " side " << s << ", exactly five";
    }
  }
}

}  // namespace
