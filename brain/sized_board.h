// The game as the brain keeps it, on a board of one size. The engine's board
// size is fixed when it is compiled, so sized_board.cpp is compiled once per
// size the brain plays, each time against that size's engine; the protocol
// reaches the sizes through these plain tables and never sees the engine.
#pragma once

#include <cstdint>

namespace gomoku::brain {

// A cell as the protocol names it: x the column from the left, y the row
// from the top, both counted from 0.
struct Point {
  int x;
  int y;
};

enum class Stone : uint8_t { Own, Opponent };

enum class Placing : uint8_t { Placed, OffBoard, Occupied, GameOver };

enum class Answering : uint8_t { Moved, GameOver, BoardFull };

struct SizedBoard {
  int size;
  // An empty board for a new game.
  void (*clear)();
  // A stone of either player, through the engine's own stone placing.
  Placing (*place)(Point point, Stone stone);
  // Removes the stone on the point; false if the point holds none. The
  // position is built again from the stones that remain.
  bool (*takeBack)(Point point);
  // The engine's move for the brain, placed; moved is set when the answer is Moved.
  Answering (*answer)(uint64_t& randomState, Point& moved);
};

// One per size; defined by the builds of sized_board.cpp.
namespace board15 {
extern const SizedBoard sizedBoard;
}
namespace board19 {
extern const SizedBoard sizedBoard;
}
namespace board20 {
extern const SizedBoard sizedBoard;
}

}  // namespace gomoku::brain
