// The game as the brain keeps it, on a board of one size. The engine's board
// size is fixed when it is compiled, so sized_board.cpp is compiled once per
// size the brain plays, each time against that size's engine (whose namespace
// names the size, so a build against the wrong size does not link). The
// session owns the game of the size START names through this interface and
// never sees the engine.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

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

// The levels the brain plays, 0 (the classic one-move choice) to the
// engine's highest (sized_board.cpp checks it is the engine's).
inline constexpr int highestBrainLevel = 4;

// How one move is chosen; 0 in a limit is no limit of that kind.
struct MovePlan {
  int level = highestBrainLevel;
  int64_t budget_ms = 0;  // from when the search begins, on the steady clock
  uint64_t maxNodes = 0;
  int maxDepth = 0;
  // Once set, the clock the search reads says its time is up.
  std::atomic<bool>* stop = nullptr;
};

// What the search found for its move, in the protocol's points. Level 0
// searches nothing and reports nothing.
struct MoveReport {
  static constexpr int maxLine = 16;
  uint64_t nodes = 0;
  int depth = 0;  // the deepest full iteration
  int score = 0;  // from the view of the side that moves
  bool won = false;   // proven, either way
  bool lost = false;
  int lineLength = 0;  // the line it expects, its move first
  Point line[maxLine] = {};
};

class SizedGame {
 public:
  virtual ~SizedGame() = default;

  virtual int Size() const = 0;
  // An empty board for a new game.
  virtual void Clear() = 0;
  // Only exactly five win (an overline wins nothing), or five or more.
  virtual void SetExactFive(bool exactFive) = 0;
  // The bound of the search's table; between moves only.
  virtual void SetTableBytes(std::size_t tableBytes) = 0;
  // A stone of either player, through the engine's own stone placing. A
  // stone of a whole position (BOARD) goes down even past a five: only the
  // whole position says whether the game is over, where a longer run than
  // five may win nothing.
  virtual Placing Place(Point point, Stone stone, bool ofPosition) = 0;
  // Removes the stone on the point; false if the point holds none. The
  // position is built again from the stones that remain.
  virtual bool TakeBack(Point point) = 0;
  // The engine's move for the side named, not placed; best is set when the
  // answer is Moved.
  virtual Answering Search(uint64_t& randomState, const MovePlan& plan, Stone toMove, Point& best,
                           MoveReport& report) = 0;
  // The stones on the board.
  virtual int Stones() const = 0;
};

// One per size, defined by that size's build of sized_board.cpp. Everything
// the size's play needs is allocated here, with an empty board, the search's
// table within tableBytes, and never again while the session plays on that
// size (but for SetTableBytes).
namespace board15 {
std::unique_ptr<SizedGame> CreateSizedGame(std::size_t tableBytes);
}
namespace board19 {
std::unique_ptr<SizedGame> CreateSizedGame(std::size_t tableBytes);
}
namespace board20 {
std::unique_ptr<SizedGame> CreateSizedGame(std::size_t tableBytes);
}

}  // namespace gomoku::brain
