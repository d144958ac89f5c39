// The levels' tactics: positions drawn by hand, each with the moves that
// win or are forced. The wins by fours are certified by an exhaustive search
// of this file's own, on a plain board, before any level is asked; the
// defences are the cells named by hand, and why stands beside each.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/level_play.h"
#include "engine_test_support.h"

using namespace gomoku::engine;

namespace {

// A position as drawn: rows from the top, X the side to move, O the other,
// '*' an empty cell among the answers. The drawing's middle is the board's
// middle, or its first column is the board's first.
struct Tactic {
  const char* what;
  std::vector<std::string> rows;
  int firstLevel;     // every level from this one on must find an answer
  int proofDepth;     // 0: a defence named by hand; else fours in a win, for the exhaustive check
  bool exactFive;
  bool atLeftEdge = false;  // the drawing's first column is the board's
};

void PrintTo(const Tactic& tactic, std::ostream* out) { *out << tactic.what; }

struct Drawn {
  GameState state;
  std::vector<Cell> answers;
};

Cell CellOfDrawing(const Tactic& tactic, int line, int place) {
  const int height = static_cast<int>(tactic.rows.size());
  const int width = static_cast<int>(tactic.rows[0].size());
  const int left = tactic.atLeftEdge ? 1 : centreColumn - width / 2;
  const int top = centreRow + height / 2;
  return Cell{static_cast<int16_t>(left + place), static_cast<int16_t>(top - line)};
}

Drawn Draw(const Tactic& tactic, Side mover) {
  Drawn drawn{NewGame(textEditionRules), {}};
  for (int line = 0; line < static_cast<int>(tactic.rows.size()); ++line) {
    for (int place = 0; place < static_cast<int>(tactic.rows[line].size()); ++place) {
      const Cell cell = CellOfDrawing(tactic, line, place);
      const char mark = tactic.rows[line][place];
      if (mark == '*') drawn.answers.push_back(cell);
      if (mark != 'X' && mark != 'O') continue;
      GiveTurnTo(drawn.state, mark == 'X' ? mover : Opponent(mover));
      PlaceStone(drawn.state, cell.column, cell.row);
    }
  }
  GiveTurnTo(drawn.state, mover);
  return drawn;
}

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
  for (const Cell cell : cells) text += (text.empty() ? "" : " ") + Named(cell);
  return text;
}

// Nine wide: every case fits the smallest board the brain plays.
const std::vector<Tactic> tactics = {
    {"its own four is completed rather than the other side's blocked",
     {".........",
      ".OXXXX*..",
      ".........",
      "..OOOOX..",
      "........."},
     1, 1, false},
    {"a broken four of its own is completed in its gap",
     {".........",
      "..XX*XX..",
      "...O.O...",
      "....O....",
      "........."},
     1, 1, false},
    {"the other side's four is blocked at its one open end, not raced with an open three",
     {".........",
      "..XOOOO*.",
      ".........",
      "...XXX...",
      "........."},
     1, 0, false},
    {"a broken four of the other side's is blocked in its gap",
     {".........",
      "..OO*OO..",
      ".........",
      "..XXX....",
      "........."},
     1, 0, false},
    {"two fours at one stone win",
     {"....O....",
      "....X....",
      "....X....",
      "....X....",
      "OXXX*....",
      ".........",
      "........."},
     1, 1, false},
    {"a four with an open three wins",
     {".........",
      "....X....",
      "....X....",
      "OXXX*....",
      ".........",
      ".........",
      "........."},
     1, 2, false},
    {"a win by fours three deep",
     {"...........",
      "...........",
      "...........",
      "........*..",
      "......XX*O.",
      ".OXXX**.X..",
      ".....X..X..",
      ".....X..X..",
      ".....O..O..",
      "..........."},
     1, 3, false},
    // An open three with both far cells empty: a stone on a far cell leaves
    // the other side an open four at the other end, so only the two cells
    // next to it stop it.
    {"an open three with room on both sides is blocked next to it",
     {".........",
      ".........",
      "..*OOO*..",
      ".........",
      "X.......X"},
     1, 0, false},
    // A split three: its gap, or either end, leaves at most a four to block;
    // a cell further out leaves an open four.
    {"a split three is blocked in its gap or at an end",
     {".........",
      ".........",
      ".*O*OO*..",
      ".........",
      "X.......X"},
     1, 0, false},
    // Where only exactly five win, its gap makes six: the other side's four
    // must be blocked instead.
    {"under exactly five a six of its own is no win, the other side's five is",
     {".........",
      "XXX.XX...",
      ".........",
      "*OOOOX...",
      "........."},
     1, 0, true},
    {"under exactly five the five is made where it is not six",
     {".........",
      ".X.XXXX*.",
      "...O.....",
      "...O.O...",
      "........."},
     1, 1, true},
    // The other side's gap would make six: no threat there, so its own open
    // three becomes an open four, which wins.
    {"under exactly five the other side's six is no threat and its own open four wins",
     {".........",
      "OO.OOO...",
      ".........",
      "..*XXX*..",
      "........."},
     1, 2, true},
    // Against the edge there is no cell beyond: the run is exactly five.
    {"under exactly five a five against the board's edge wins, and the six the other way does not",
     {".........",
      "*XXXX.X..",
      "...O.....",
      ".O..O....",
      "........."},
     1, 1, true, true},
};

class LevelTactics : public testing::TestWithParam<Tactic> {};

}  // namespace

TEST_P(LevelTactics, EveryLevelFromItsFirstFindsAnAnswer) {
  const Tactic& tactic = GetParam();
  for (const Side mover : playingSides) {
    const Drawn drawn = Draw(tactic, mover);
    ASSERT_FALSE(drawn.answers.empty());
    if (tactic.proofDepth > 0) {
      PlainBoard plain{};
      plain.exactFive = tactic.exactFive;
      for (int c = 1; c <= boardSize; ++c) {
        for (int r = 1; r <= boardSize; ++r) plain.cell[c][r] = drawn.state.board[c][r];
      }
      std::vector<Cell> wins;
      WinsByFours(plain, mover, tactic.proofDepth, &wins);
      ASSERT_EQ(Named(Sorted(wins)), Named(Sorted(drawn.answers))) << tactic.what << ": the drawn answers are not the wins";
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
