// The brain's side of the pipe protocol of the tournament managers: one
// command line in, its answer lines out. The session knows nothing of the
// streams; main.cpp reads the lines and writes and flushes each answer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace gomoku::brain {

class SizedGame;

// What the manager's INFO lines said; -1 for what it has not said.
struct ManagerLimits {
  int64_t turn_ms = -1;   // timeout_turn: at most this long a move, 0 to play at once
  int64_t match_ms = -1;  // timeout_match: the whole game's time, 0 for none
  int64_t left_ms = -1;   // time_left: what remains of it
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
  bool readingBoard = false;  // between BOARD and DONE
  bool boardRefused = false;  // BOARD came before START: DONE says so
  uint64_t randomState = 0;
  int level;
  ManagerLimits limits;
};

// The time the next move may take, by the limits: a share of what is left
// of the game, within the move's own limit, less a margin for the pipe.
int64_t MoveBudget_ms(const ManagerLimits& limits, int stonesOnBoard);

// The search's table for a memory limit (max_memory, -1 unsaid, 0 none).
std::size_t TableBytesFor(int64_t memory_bytes);

enum class Next : uint8_t { GoOn, End };

// Handles one line, its line end already cut off, and appends the answer
// lines, each ending in CR LF, to answer. End after END.
Next HandleLine(Session& session, std::string_view line, std::string& answer);

// The sizes START accepts, as its error names them.
inline constexpr std::string_view playedSizes = "15, 19 and 20";

}  // namespace gomoku::brain
