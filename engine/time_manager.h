// What a move may spend, and whether it has: the positions visited, the
// caller's clock, and the end of the part of the search now running.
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

  // A part of the search that ends at end_ms of the move's time (0: at the
  // budget's end); ending it lets the next part run.
  void BeginPhase(int64_t end_ms) { phaseEnd_ms_ = end_ms; }
  void EndPhase() {
    phaseEnd_ms_ = 0;
    stopped_ = false;
  }

  bool Timed() const { return limits_.budget_ms > 0 && clock_.now_ms != nullptr; }
  int64_t Elapsed_ms() const;

 private:
  SearchLimits limits_;
  SearchClock clock_;
  uint64_t nodes_ = 0;
  int64_t started_ms_ = 0;
  int64_t phaseEnd_ms_ = 0;
  bool stopped_ = false;
};

}  // namespace GOMOKU_ENGINE_NAMESPACE
