// The time a move may take and the search's table, from what the manager's
// INFO lines said.
#include <gtest/gtest.h>

#include "brain/session.h"

using namespace gomoku::brain;

namespace {

struct BudgetCase {
  const char* what;
  ManagerLimits limits;
  int stones;
  int64_t budget_ms;
};

// Marks a turn or match limit the manager never named, distinct from 0, which is a value of its
// own. The time left is an optional instead, since -1 is a genuine reading there once the game's
// time is overspent.
constexpr int64_t unsaid = -1;
constexpr int64_t noCap = 0;
constexpr int cells15 = 15 * 15;

ManagerLimits Limits(int64_t turn_ms, int64_t match_ms, std::optional<int64_t> left_ms, int64_t maxNodes = noCap,
                     int64_t maxDepth = noCap) {
  ManagerLimits limits;
  limits.turn_ms = turn_ms;
  limits.match_ms = match_ms;
  limits.left_ms = left_ms;
  limits.maxNodes = maxNodes;
  limits.maxDepth = maxDepth;
  return limits;
}

}  // namespace

TEST(MoveBudget, StaysWithinTheMoveAndTheGameLeftWithAMarginForThePipe) {
  // The expected budgets are exact. In the case worth 42, a tenth off 2000 leaves 1800, and twelve
  // times 42 is 504, so the reserve for a board with 215 empty cells takes nearly 1300 of it.
  const BudgetCase cases[] = {
      {"nothing said: about a second", Limits(unsaid, unsaid, {}), 0, 900},
      {"a turn limit alone, less a tenth", Limits(5000, unsaid, {}), 0, 4500},
      {"a tournament's first move: the turn limit binds", Limits(1000, 20000, 20000), 0, 900},
      {"late in a game: a twelfth of what is left less its tenth and the board's reserve", Limits(1000, 20000, 2000),
       10, 42},
      {"a nearly full board: a sixth of what is left less a small reserve", Limits(1000, 20000, 2000), 200, 274},
      {"a nearly full board and little left: the reserve still kept", Limits(1000, 20000, 300), 200, 15},
      {"the game's time without time_left", Limits(30000, 60000, {}), 0, 4387},
      {"no time left: the least move", Limits(1000, 20000, 0), 0, 10},
      {"less than the margin left: the least move", Limits(1000, 20000, 40), 0, 10},
      {"time overspent: the least move, not the match's time", Limits(1000, 20000, -5000), 0, 10},
      {"time_left alone, overspent", Limits(unsaid, unsaid, -1), 0, 10},
      {"0, as fast as possible", Limits(0, unsaid, {}), 0, 1},
      {"a match without a limit", Limits(2000, 0, {}), 0, 1800},
      {"a node cap and no time: the ceiling", Limits(unsaid, unsaid, {}, 5000), 0, cappedCeiling_ms},
      {"a depth cap and no time: the ceiling", Limits(unsaid, unsaid, {}, noCap, 100), 0, cappedCeiling_ms},
      {"a depth cap within a turn limit", Limits(1000, unsaid, {}, noCap, 100), 0, 900},
      {"a node cap within what is left", Limits(unsaid, unsaid, 6000, 5000), 0, 337},
      {"a node cap, the match unlimited: no time said", Limits(unsaid, 0, {}, 5000), 0, cappedCeiling_ms},
  };
  for (const BudgetCase& c : cases) {
    const int64_t budget = MoveBudget_ms(c.limits, c.stones, cells15 - c.stones);
    EXPECT_EQ(budget, c.budget_ms) << c.what;
    // Limits of 0 and unsaid are left out: a turn limit of 0 gives a budget of 1, which cannot lie
    // below it.
    if (c.limits.turn_ms > 0) {
      EXPECT_LT(budget, c.limits.turn_ms) << c.what;
    }
    // An empty optional compares below any number, so the dereference is reached only with a
    // value. With 10 or less left, the least move of 10 would not fit under it.
    if (c.limits.left_ms > 10) {
      EXPECT_LT(budget, *c.limits.left_ms) << c.what;
    }
  }
}

// Each move taking its whole budget and a few milliseconds more for the
// pipe, and the other side playing every other stone, until the board is
// full: the game's time is never overspent.
TEST(MoveBudget, LastsAGameThatFillsTheBoardWhenEveryMoveTakesItAll) {
  constexpr int64_t trip_ms = 2;
  for (const int size : {15, 20}) {
    for (const int64_t match_ms : {int64_t{5000}, int64_t{20000}}) {
      int64_t left_ms = match_ms;
      // Odd counts are the turns of the side that moves second: 112 of them on 15 x 15, 200 on 20
      // x 20.
      for (int stones = 1; stones < size * size; stones += 2) {
        // What remains after each move feeds the next budget, so a budget too generous early on
        // shows up as time running out later.
        left_ms -= MoveBudget_ms(Limits(1000, match_ms, left_ms), stones, size * size - stones) + trip_ms;
        ASSERT_GT(left_ms, 0) << size << " x " << size << ", " << match_ms << " ms a game, at stone " << stones;
      }
    }
  }
}

TEST(TableBytes, StaysWithinHalfTheMemoryLeftBesidesTheProgramAndItsGrowth) {
  constexpr int64_t mb = 1 << 20;
  const int64_t fixed = 6 * mb;  // the program's resident size
  // The sizes fit 2 MB kept for growth: 350 - 6 - 2 is 342, and half of that is 171. Likewise 100
  // - 40 - 2 is 58, which gives 29.
  EXPECT_EQ(TableBytesFor(-1, fixed), std::size_t{171} << 20) << "the tournament's 350 MB when nothing is said";
  EXPECT_EQ(TableBytesFor(0, fixed), std::size_t{256} << 20) << "no limit: the largest table";
  EXPECT_EQ(TableBytesFor(100 * mb, fixed), std::size_t{46} << 20);
  EXPECT_EQ(TableBytesFor(100 * mb, 40 * mb), std::size_t{29} << 20) << "a larger program, a smaller table";
  // Only 1 MB remains beyond the program here, and the result must stop at 0 rather than wrap
  // round as an unsigned size.
  EXPECT_EQ(TableBytesFor(7 * mb, fixed), 0u) << "less than the program needs: the smallest table";
}
