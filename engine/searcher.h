// The search behind the levels above 0, driven from the root: a five or a
// block if there is one, then a win by fours, then wins by fours and threes
// for both sides, each within its own share of the move's budget, then the
// full-width search deepened one ply at a time over the moves that are left.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/search_limits.h"
#include "full_width_search.h"
#include "search_board.h"
#include "search_types.h"
#include "threat_search.h"
#include "time_manager.h"
#include "transposition_table.h"

namespace GOMOKU_ENGINE_NAMESPACE {

class Searcher {
 public:
  explicit Searcher(std::size_t tableBytes);
  void ResizeTable(std::size_t tableBytes);
  void ClearTable();

  // The move for game.sideToMove. Precondition: an empty cell.
  Cell Choose(const GameState& game, const SearchSettings& settings, SearchReport& report);

 private:
  static constexpr int maxDepth = 64;
  // On the clock alone a root threat search stops at its share of the time
  // long before this many positions.
  static constexpr uint32_t timedThreatNodes = uint32_t{1} << 30;
  static constexpr uint64_t firstDefenceShare = 256;

  // The root's moves that leave the other side no win by threats, if any
  // does; else all of them.
  int DropLosingMoves(int count, int64_t phase_ms);
  // The same on the clock alone, in rounds of growing shares until the time
  // given (end_ms of the move) is spent or a share reaches a few times what
  // the threat took to find (foundNodes). The moves kept come first.
  int DefendInRounds(int count, int64_t end_ms, uint64_t foundNodes);
  // A threat search's positions: those wanted, within what the cap leaves
  // beside the full-width search's reserve.
  uint32_t PhaseNodes(uint64_t wanted) const;
  // The move and the table's line after it, into the report.
  void ExpectedLine(int first, SearchReport& report);

  SearchBoard board_;
  TimeManager time_;
  TranspositionTable table_;
  ThreatSearch threats_;
  FullWidthSearch fullWidth_;
  bool tablesExactFive_ = false;
  SearchSettings settings_;
  uint64_t reserve_ = 0;
  ScoredMove rootMoves_[cellCount];
  ScoredMove lostMoves_[cellCount];  // the moves a round of defence checks found losing
  int32_t rootScores_[cellCount];
};

}  // namespace GOMOKU_ENGINE_NAMESPACE
