// The threat search on crowded random positions: every win it claims holds
// against every answer the defender has, not only those it tries, and what
// its table keeps from earlier searches hides no win a fresh search finds.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/random_source.h"
#include "engine_test_support.h"
#include "search_board.h"
#include "threat_search.h"
#include "time_manager.h"

using namespace gomoku::engine;

namespace {

constexpr uint32_t unbounded = 1u << 24;

// A Debug build checks the search's tables after every stone, some hundreds
// of times slower: there the positions stop at the first verified win.
#ifdef NDEBUG
constexpr bool checkedBuild = false;
#else
constexpr bool checkedBuild = true;
#endif

struct Searches {
  SearchBoard board;
  TimeManager time;
  ThreatSearch threats{board, time};
};

// Whether the side to move wins by threats within `depth` plies, the
// defender answering anywhere near the stones: a stone further off makes
// no four and stops no line. Each attacker's move is the search's, from an
// empty table: a win the table holds is proven but may be longer than the
// depth it is found at.
bool WinsAgainstEveryAnswer(Searches& searches, int depth) {
  SearchBoard& board = searches.board;
  const int attacker = SearchSide(board.ToMove());
  if (!board.Fives(attacker).Empty()) return true;
  int first = -1;
  searches.threats.Clear();
  if (!searches.threats.ThreatWin(0, std::max(depth, 3), unbounded, first)) return false;
  board.Make(first);
  bool holds = board.Fives(1 - attacker).Empty();
  const CellSet answers = board.Near();
  answers.ForEach([&](int index) {
    if (!holds) return;
    board.Make(index);
    holds = WinsAgainstEveryAnswer(searches, depth - 2);
    board.Unmake();
  });
  board.Unmake();
  return holds;
}

}  // namespace

TEST(ThreatSearch, ClaimsOnlyWinsThatHoldAndKeepsNoneOfItsTableFromHidingOne) {
  const auto fresh = std::make_unique<Searches>();
  // One for each rule, since what a table holds was found under one.
  const auto warmAnyFive = std::make_unique<Searches>();
  const auto warmExactFive = std::make_unique<Searches>();
  SplitMixRandom random{29};
  int verified = 0;
  for (int position = 0; position < 60 && !(checkedBuild && verified > 0); ++position) {
    // Stones near the middle, so that threats crowd; only exactly five
    // wins in every other position.
    GameState state = NewGame(textEditionRules);
    const int stones = 12 + NextBelow(random, 12);
    for (int stone = 0; stone < stones && !IsGameOver(state); ++stone) {
      int column, row;
      do {
        column = centreColumn + NextBelow(random, 9) - 4;
        row = centreRow + NextBelow(random, 9) - 4;
      } while (state.board[column][row] != Side::None);
      PlaceStone(state, column, row);
    }
    if (IsGameOver(state)) continue;
    const bool exactFive = position % 2 == 1;
    Searches* const warm = exactFive ? warmExactFive.get() : warmAnyFive.get();
    SearchLimits limits;
    for (Searches* searches : {fresh.get(), warm}) {
      searches->board.Load(state, exactFive);
      searches->time.Start(limits, SearchClock{});
    }

    fresh->threats.Clear();
    int first = -1;
    const bool wins = fresh->threats.ThreatWin(0, 9, unbounded, first);
    // The warm table holds this position's shallower searches and the
    // earlier positions' under the same rule.
    warm->threats.ThreatWin(0, 5, unbounded, first);
    EXPECT_TRUE(!wins || warm->threats.ThreatWin(0, 9, unbounded, first)) << "position " << position;

    fresh->threats.Clear();
    if (fresh->threats.ThreatWin(0, 5, unbounded, first)) {
      EXPECT_TRUE(WinsAgainstEveryAnswer(*fresh, 5)) << "position " << position;
      ++verified;
    }
  }
  // Enough wins among the positions for the check to mean something.
  EXPECT_GE(verified, checkedBuild ? 1 : 10);
}
