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

ManagerLimits Limits(int64_t turn_ms, int64_t match_ms, int64_t left_ms) {
  ManagerLimits limits;
  limits.turn_ms = turn_ms;
  limits.match_ms = match_ms;
  limits.left_ms = left_ms;
  return limits;
}

}  // namespace

TEST(MoveBudget, StaysWithinTheMoveAndTheGameLeftWithAMarginForThePipe) {
  const BudgetCase cases[] = {
      {"nothing said: about a second", Limits(-1, -1, -1), 0, 900},
      {"a turn limit alone, less a tenth", Limits(5000, -1, -1), 0, 4500},
      {"a tournament's first move: the turn limit binds", Limits(1000, 20000, 20000), 0, 900},
      {"late in a game: a twelfth of what is left, less its tenth", Limits(1000, 20000, 2000), 10, 150},
      {"a full board: a sixth of what is left", Limits(1000, 20000, 2000), 200, 300},
      {"the game's time without time_left", Limits(30000, 60000, -1), 0, 4500},
      {"no time left: the least there is", Limits(1000, 20000, 0), 0, 1},
      {"0, as fast as possible", Limits(0, -1, -1), 0, 1},
      {"a match without a limit", Limits(2000, 0, -1), 0, 1800},
  };
  for (const BudgetCase& c : cases) {
    const int64_t budget = MoveBudget_ms(c.limits, c.stones);
    EXPECT_EQ(budget, c.budget_ms) << c.what;
    if (c.limits.turn_ms > 0) {
      EXPECT_LT(budget, c.limits.turn_ms) << c.what;
    }
    if (c.limits.left_ms > 0) {
      EXPECT_LT(budget, c.limits.left_ms) << c.what;
    }
  }
}

TEST(TableBytes, StaysWithinHalfTheMemoryLeftBesidesTheProgram) {
  EXPECT_EQ(TableBytesFor(-1), std::size_t{163} << 20) << "the tournament's 350 MB when nothing is said";
  EXPECT_EQ(TableBytesFor(0), std::size_t{256} << 20) << "no limit: the largest table";
  EXPECT_EQ(TableBytesFor(int64_t{100} << 20), std::size_t{38} << 20);
  EXPECT_EQ(TableBytesFor(int64_t{10} << 20), 0u) << "less than the program needs: the smallest table";
}
