#include "patterns.h"

#include <algorithm>

namespace GOMOKU_ENGINE_NAMESPACE {

namespace {

// A line from one side's view, two bits a cell in the key's places: empty,
// the side's own stone, or blocked (the other side's stone or the edge).
enum ViewCell : unsigned { ViewEmpty, ViewOwn, ViewBlocked };
constexpr unsigned viewKeyCount = patternKeyCount;

constexpr unsigned ViewAt(unsigned view, int offset) { return (view >> PatternShift(offset)) & 3; }

// The run of own stones through the middle, the middle counted.
int RunThroughMiddle(unsigned view) {
  int run = 1;
  for (const int sign : {+1, -1}) {
    for (int k = 1; k <= patternReach && ViewAt(view, sign * k) == ViewOwn; ++k) ++run;
  }
  return run;
}

class PatternBuilder {
 public:
  explicit PatternBuilder(bool exactFive) : exactFive_(exactFive) {
    completions_.fill(-1);
    threat_.fill(-1);
  }

  LineThreat Threat(unsigned view) {
    int8_t& known = threat_[view];
    if (known < 0) known = static_cast<int8_t>(Work(view));
    return static_cast<LineThreat>(known);
  }

 private:
  bool Five(unsigned view) const {
    const int run = RunThroughMiddle(view);
    return exactFive_ ? run == segmentLength : run >= segmentLength;
  }

  // The empty cells where a further own stone completes a five.
  int Completions(unsigned view) {
    int8_t& known = completions_[view];
    if (known < 0) {
      int count = 0;
      ForEachEmpty(view, [&](unsigned next) { count += Five(next); });
      known = static_cast<int8_t>(count);
    }
    return known;
  }

  template <class Visit>
  static void ForEachEmpty(unsigned view, Visit visit) {
    for (int offset = -patternReach; offset <= patternReach; ++offset) {
      if (offset != 0 && ViewAt(view, offset) == ViewEmpty) visit(view | ViewOwn << PatternShift(offset));
    }
  }

  LineThreat Work(unsigned view) {
    if (Five(view)) return LineFive;
    const int completions = Completions(view);
    if (completions >= 2) return LineOpenFour;
    if (completions == 1) return LineFour;
    LineThreat best = LineNone;
    ForEachEmpty(view, [&](unsigned next) {
      const int further = Completions(next);
      LineThreat made = LineNone;
      if (further >= 2) {
        made = LineOpenThree;
      } else if (further == 1) {
        made = LineThree;
      } else {
        const LineThreat then = Threat(next);
        made = then == LineOpenThree ? LineOpenTwo : then == LineThree ? LineTwo : LineNone;
      }
      best = std::max(best, made);
    });
    return best;
  }

  bool exactFive_;
  std::array<int8_t, viewKeyCount> completions_;
  std::array<int8_t, viewKeyCount> threat_;
};

// A key's cells as side s sees them; 0 where the key is no line (an edge
// cell between two on the board).
unsigned ViewOf(unsigned key, int s) {
  unsigned view = 0;
  bool pastEdge[2] = {false, false};
  for (int k = 1; k <= patternReach; ++k) {
    for (const int sign : {+1, -1}) {
      const int offset = sign * k;
      const unsigned cell = (key >> PatternShift(offset)) & 3;
      bool& past = pastEdge[sign > 0];
      if (past && cell != PatternWall) return 0;
      past = past || cell == PatternWall;
      const unsigned seen = cell == PatternEmpty ? ViewEmpty : cell == unsigned(PatternSide0 + s) ? ViewOwn : ViewBlocked;
      view |= seen << PatternShift(offset);
    }
  }
  return view;
}

void MakeTables(std::array<std::array<uint8_t, patternKeyCount>, 2>& tables) {
  for (const bool exactFive : {false, true}) {
    PatternBuilder builder(exactFive);
    for (unsigned key = 0; key < patternKeyCount; ++key) {
      uint8_t both = 0;
      for (int s = 0; s < 2; ++s) {
        const unsigned view = ViewOf(key, s);
        // The empty line's view is 0 too, and makes nothing either way.
        if (view != 0) both |= static_cast<uint8_t>(builder.Threat(view) << (4 * s));
      }
      tables[exactFive][key] = both;
    }
  }
}

}  // namespace

std::array<std::array<uint8_t, patternKeyCount>, 2> linePatternTable{};

void MakeLinePatterns() {
  [[maybe_unused]] static const bool made = [] {
    MakeTables(linePatternTable);
    return true;
  }();
}

}  // namespace GOMOKU_ENGINE_NAMESPACE
