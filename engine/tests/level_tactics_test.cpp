// The levels' tactics (engine/tactics_table.h): positions drawn by hand,
// each with the moves that win or are forced. The wins by fours are
// certified by an exhaustive search of this file's own, on a plain board,
// before any level is asked; the defences are the cells named by hand, and
// why stands beside each in the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/level_play.h"
#include "engine/tactics_table.h"
#include "engine_test_support.h"

using namespace gomoku::engine;

// Each case by its words in the test's name.
namespace GOMOKU_ENGINE_NAMESPACE {
void PrintTo(const Tactic& tactic, std::ostream* out) { *out << tactic.what; }
}  // namespace GOMOKU_ENGINE_NAMESPACE

namespace {

// The exhaustive check: a plain board, runs counted cell by cell.
struct PlainBoard {
  Side cell[boardSize + 2][boardSize + 2];
  bool exactFive;

  int Run(int column, int row, Step step, Side side) const {
    int run = 1;
    for (const int sign : {+1, -1}) {
      for (int c = column + sign * step.column, r = row + sign * step.row;
           c >= 1 && c <= boardSize && r >= 1 && r <= boardSize && cell[c][r] == side;
           c += sign * step.column, r += sign * step.row) {
        ++run;
      }
    }
    return run;
  }
  bool MakesFive(int column, int row, Side side) const {
    for (const Step step : directionStep) {
      const int run = Run(column, row, step, side);
      if (exactFive ? run == segmentLength : run >= segmentLength) return true;
    }
    return false;
  }
  std::vector<Cell> FivePoints(Side side) const {
    std::vector<Cell> points;
    for (int16_t c = 1; c <= boardSize; ++c) {
      for (int16_t r = 1; r <= boardSize; ++r) {
        if (cell[c][r] == Side::None && MakesFive(c, r, side)) points.push_back(Cell{c, r});
      }
    }
    return points;
  }
};

// Whether attacker, to move, wins by fours alone within `fours` of them:
// every four answered at its one five point, every answer tried.
bool WinsByFours(PlainBoard& board, Side attacker, int fours, std::vector<Cell>* firstMoves) {
  if (std::vector<Cell> fives = board.FivePoints(attacker); !fives.empty()) {
    if (firstMoves != nullptr) *firstMoves = fives;
    return true;
  }
  const std::vector<Cell> blocks = board.FivePoints(Opponent(attacker));
  if (blocks.size() >= 2 || fours == 0) return false;
  bool wins = false;
  for (int16_t c = 1; c <= boardSize; ++c) {
    for (int16_t r = 1; r <= boardSize; ++r) {
      if (board.cell[c][r] != Side::None) continue;
      if (blocks.size() == 1 && !(blocks[0] == Cell{c, r})) continue;
      board.cell[c][r] = attacker;
      const std::vector<Cell> fives = board.FivePoints(attacker);
      bool won = fives.size() >= 2;
      if (fives.size() == 1) {
        board.cell[fives[0].column][fives[0].row] = Opponent(attacker);
        won = WinsByFours(board, attacker, fours - 1, nullptr);
        board.cell[fives[0].column][fives[0].row] = Side::None;
      }
      board.cell[c][r] = Side::None;
      if (won) {
        wins = true;
        if (firstMoves == nullptr) return true;
        firstMoves->push_back(Cell{c, r});
      }
    }
  }
  return wins;
}

std::vector<Cell> Sorted(std::vector<Cell> cells) {
  std::sort(cells.begin(), cells.end(),
            [](Cell a, Cell b) { return a.column != b.column ? a.column < b.column : a.row < b.row; });
  return cells;
}

std::string Named(Cell cell) { return std::to_string(cell.column) + "," + std::to_string(cell.row); }

std::string Named(const std::vector<Cell>& cells) {
  std::string text;
  for (const Cell cell : cells) text.append(text.empty() ? "" : " ").append(Named(cell));
  return text;
}

class LevelTactics : public testing::TestWithParam<Tactic> {};

}  // namespace

TEST_P(LevelTactics, EveryLevelFromItsFirstFindsAnAnswer) {
  const Tactic& tactic = GetParam();
  for (const Side mover : playingSides) {
    const Drawn drawn = DrawTactic(tactic, mover);
    ASSERT_FALSE(drawn.answers.empty());
    if (tactic.proofDepth > 0) {
      PlainBoard plain{};
      plain.exactFive = tactic.exactFive;
      for (int c = 1; c <= boardSize; ++c) {
        for (int r = 1; r <= boardSize; ++r) plain.cell[c][r] = drawn.state.board[c][r];
      }
      std::vector<Cell> wins;
      WinsByFours(plain, mover, tactic.proofDepth, &wins);
      ASSERT_EQ(Named(Sorted(wins)), Named(Sorted(drawn.answers)))
          << tactic.what << ": the drawn answers are not the wins";
    }
    LevelPlayer player(1 << 20);
    for (int level = tactic.firstLevel; level <= highestLevel; ++level) {
      SearchLimits limits;
      limits.exactFive = tactic.exactFive;
      // Quick and the same anywhere: the level's own node cap, the highest
      // level's one of a test's size, and a shallow full-width search.
      limits.maxNodes = level == highestLevel ? 60000 : 0;
      limits.maxDepth = 4;
      SplitMixRandom random{static_cast<uint64_t>(level)};
      const Cell chosen = player.Choose(drawn.state, level, random, limits, SearchClock{});
      EXPECT_NE(std::find(drawn.answers.begin(), drawn.answers.end(), chosen), drawn.answers.end())
          << tactic.what << ": level " << level << " played " << Named(chosen) << ", not one of "
          << Named(drawn.answers);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Positions, LevelTactics, testing::ValuesIn(tactics));

// The other side (O) wins by fours unless it is stopped now: its stone at
// the gap makes a four across and an open three down. The highest level,
// under a cap and on the clock alone (whose root checks its moves in
// rounds of their own), must leave it no such win, as the exhaustive
// search above judges.
TEST(LevelTactics, TheHighestLevelStopsAWinByFoursOfTheOtherSideOnTheClockAndUnderACap) {
#ifndef NDEBUG
  // A Debug build checks the tables at every stone placed and lifted: its
  // tens of thousands of positions take minutes there.
  GTEST_SKIP() << "tens of thousands of positions: not in a Debug build";
#endif
  const Tactic threatened{"a four and an open three at one stone",
                          {".........",
                           ".........",
                           ".....O...",
                           ".....O...",
                           ".XOOO....",
                           ".........",
                           ".........",
                           "X.X.X...."},
                          highestLevel,
                          0,
                          false};
  const Drawn drawn = DrawTactic(threatened, Side::One);
  PlainBoard before{};
  for (int c = 1; c <= boardSize; ++c) {
    for (int r = 1; r <= boardSize; ++r) before.cell[c][r] = drawn.state.board[c][r];
  }
  ASSERT_TRUE(WinsByFours(before, Side::Two, 2, nullptr)) << "the drawing has no threat to stop";
  // A clock that moves a millisecond at each reading: the same work on any
  // machine, however loaded.
  const auto ticking_ms = [](void* context) { return ++*static_cast<int64_t*>(context); };
  for (const bool onTheClock : {false, true}) {
    LevelPlayer player(1 << 20);
    SearchLimits limits;
    int64_t now_ms = 0;
    SearchClock clock{};
    if (onTheClock) {
      limits.budget_ms = 120;
      clock = SearchClock{ticking_ms, &now_ms};
    } else {
      limits.maxNodes = 60000;
      limits.maxDepth = 4;
    }
    SplitMixRandom random{1};
    const Cell chosen = player.Choose(drawn.state, highestLevel, random, limits, clock);
    PlainBoard after = before;
    after.cell[chosen.column][chosen.row] = Side::One;
    EXPECT_FALSE(WinsByFours(after, Side::Two, 2, nullptr))
        << (onTheClock ? "on the clock" : "under a cap") << " it played " << Named(chosen);
  }
}

// What `engine_bench --search-signature` prints: it changes whenever what
// the search does changes. Update it on purpose, with the reason in the
// commit, never to make a test pass. The editions' board only.
#if GOMOKU_BOARD_SIZE == 19
TEST(SearchSignature, StaysTheSameUnlessTheSearchChanges) {
  EXPECT_EQ(SearchSignature().signature, 0x7bb506d42dcdb405ull);
}
#endif
