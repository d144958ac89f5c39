// The brain's side of the pipe protocol of the tournament managers: one
// command line in, its answer lines out. The session knows nothing of the
// streams; main.cpp reads the lines and writes and flushes each answer.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gomoku::brain {

class SizedGame;

// What the manager's INFO lines said; -1 (or none) for what it has not said.
struct ManagerLimits {
  int64_t turn_ms = -1;   // timeout_turn: at most this long a move, 0 to play at once
  int64_t match_ms = -1;  // timeout_match: the whole game's time, 0 for none
  std::optional<int64_t> left_ms;  // time_left: what remains of it, below 0 once overspent
  int64_t memory_bytes = -1;  // max_memory, 0 for no limit
  int64_t maxNodes = -1;  // max_node and max_depth: caps that make a match replay exactly
  int64_t maxDepth = -1;
  int64_t rule = 0;       // the rule's bit mask
};

struct Session {
  // The seed starts the random term of the move choice; the level is the
  // brain's, 0 to highestBrainLevel (sized_board.h).
  Session(uint64_t seed, int startLevel);
  ~Session();

  // The game on the size START named, none before; built anew only when
  // START names another size.
  std::unique_ptr<SizedGame> game;
  // Between BOARD or SWAP2BOARD and DONE: the block's own lines, and the
  // first fault in them, which DONE answers alone.
  enum class Block : uint8_t { None, Board, Swap2 } block = Block::None;
  std::string blockFault;
  int blockFaults = 0;
  std::vector<std::string> swapLines;  // the first five
  int swapStones = 0;
  // Set from outside (main's reader) when END or the end of input comes:
  // a search under way stops at once, as if its time were up.
  std::atomic<bool> stop{false};
  // The brain's resident size besides its search table, measured when a
  // game is made; 0 until then.
  int64_t fixedBytes = 0;
  uint64_t randomState = 0;
  int level;
  ManagerLimits limits;
};

// The time the next move may take, by the limits: a share of what is left
// of the game, within the move's own limit, less a margin for the pipe and
// a reserve for the moves the board still has room for (emptyCells). A
// search capped by nodes or depth and given no time at all gets
// cappedCeiling_ms.
int64_t MoveBudget_ms(const ManagerLimits& limits, int stonesOnBoard, int emptyCells);
inline constexpr int64_t cappedCeiling_ms = 10000;

// The search's table for a memory limit (max_memory, -1 unsaid, 0 none)
// and the rest of the brain's resident size.
std::size_t TableBytesFor(int64_t memory_bytes, int64_t fixedBytes);

// Whether a manager's line is END: it ends the program, and a search under
// way with it.
bool IsEnd(std::string_view line);

enum class Next : uint8_t { GoOn, End };

// Handles one line, its line end already cut off, and appends the answer
// lines, each ending in CR LF, to answer. End after END.
Next HandleLine(Session& session, std::string_view line, std::string& answer);

// The sizes START accepts, as its error names them.
inline constexpr std::string_view playedSizes = "15, 19 and 20";

}  // namespace gomoku::brain
