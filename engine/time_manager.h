// What a move may spend, and whether it has: the positions visited, the
// caller's clock, the end of the part of the search now running, and how
// much of the budget the full-width search takes, from how settled its
// result is.
#pragma once

#include <cstdint>

#include "engine/search_limits.h"

namespace GOMOKU_ENGINE_NAMESPACE {

class TimeManager {
 public:
  void Start(const SearchLimits& limits, SearchClock clock);

  // Whether the search must stop now: a limit of the move's or the phase's
  // was reached, now or earlier. The clock is read every 256 positions.
  bool Stopping();
  bool Stopped() const { return stopped_; }
  void CountNode() { ++nodes_; }
  uint64_t Nodes() const { return nodes_; }
  // What is left of the move's positions, or of `otherwise` without a cap.
  uint64_t NodesLeft(uint64_t otherwise) const;

  // A part of the search that ends at end_ms of the move's time (0: at the
  // time's end); ending it lets the next part run.
  void BeginPhase(int64_t end_ms) { phaseEnd_ms_ = end_ms; }
  void EndPhase() {
    phaseEnd_ms_ = 0;
    stopped_ = false;
  }
  // While held, the clock stops nothing: the first full-width iteration
  // always ends, however short the budget.
  void HoldClock(bool held) { clockHeld_ = held; }

  bool Timed() const { return limits_.budget_ms > 0 && clock_.now_ms != nullptr; }
  int64_t Elapsed_ms() const;

  // After each finished iteration: its best move and score, and whether the
  // move is forced (one candidate). False when the next is not to begin.
  bool NextIteration(int best, int score, bool forced);

 private:
  SearchLimits limits_;
  SearchClock clock_;
  uint64_t nodes_ = 0;
  int64_t started_ms_ = 0;
  int64_t phaseEnd_ms_ = 0;
  int64_t hard_ms_ = 0;
  int64_t allowed_ms_ = 0;  // when the full-width search stops, from its iterations so far
  int iterations_ = 0;
  int lastBest_ = -1;
  int lastScore_ = 0;
  int steady_ = 0;       // iterations in a row with the same best move
  int changes_ = 0;      // changes of the best move, the older ones halved
  bool stopped_ = false;
  bool clockHeld_ = false;
};

}  // namespace GOMOKU_ENGINE_NAMESPACE
