// The levels' tactics table: positions drawn by hand, each with the moves
// that win or are forced, for the engine's tests (which also certify the
// wins by fours by an exhaustive search of their own) and the benchmark.
#pragma once

#include <string>
#include <vector>

#include "engine/game_state.h"

namespace GOMOKU_ENGINE_NAMESPACE {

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

struct Drawn {
  GameState state;
  std::vector<Cell> answers;
};

inline Cell CellOfDrawing(const Tactic& tactic, int line, int place) {
  const int height = static_cast<int>(tactic.rows.size());
  const int width = static_cast<int>(tactic.rows[0].size());
  const int left = tactic.atLeftEdge ? 1 : centreColumn - width / 2;
  const int top = centreRow + height / 2;
  return Cell{static_cast<int16_t>(left + place), static_cast<int16_t>(top - line)};
}

inline Drawn DrawTactic(const Tactic& tactic, Side mover) {
  Drawn drawn{CreateGameState(textEditionRules), {}};
  StartGame(drawn.state, 0);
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

// Nine wide: every case fits the smallest board the brain plays.
inline const std::vector<Tactic> tactics = {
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
    // Nearer the middle a four with an open three that fails: the other
    // side's block makes a four of its own, which must be answered. Only
    // the four with an open three further down wins.
    {"a win by fours whose block makes the other side a four is refuted, the one further down wins",
     {".......",
      ".......",
      ".......",
      "....X..",
      "....X..",
      "OXXX...",
      ".....O.",
      ".....O.",
      ".....O.",
      ".....X.",
      ".......",
      "....X..",
      "....X..",
      "OXXX*..",
      "......."},
     1, 2, false},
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

}  // namespace GOMOKU_ENGINE_NAMESPACE
