#include "time_manager.h"

#include <algorithm>

namespace GOMOKU_ENGINE_NAMESPACE {

void TimeManager::Start(const SearchLimits& limits, SearchClock clock) {
  limits_ = limits;
  clock_ = clock;
  nodes_ = 0;
  stopped_ = false;
  clockHeld_ = false;
  phaseEnd_ms_ = 0;
  hard_ms_ = std::max(limits.hardBudget_ms, limits.budget_ms);
  allowed_ms_ = limits.budget_ms;
  iterations_ = 0;
  lastBest_ = -1;
  lastScore_ = 0;
  steady_ = 0;
  changes_ = 0;
  started_ms_ = clock.now_ms != nullptr ? clock.now_ms(clock.context) : 0;
}

int64_t TimeManager::Elapsed_ms() const {
  return clock_.now_ms != nullptr ? clock_.now_ms(clock_.context) - started_ms_ : 0;
}

uint64_t TimeManager::NodesLeft(uint64_t otherwise) const {
  if (limits_.maxNodes == 0) return otherwise;
  return limits_.maxNodes > nodes_ ? limits_.maxNodes - nodes_ : 0;
}

bool TimeManager::Stopping() {
  if (stopped_) return true;
  if (limits_.maxNodes != 0 && nodes_ >= limits_.maxNodes) {
    stopped_ = true;
  } else if (Timed() && !clockHeld_ && (nodes_ & 255) == 0) {
    const int64_t elapsed_ms = Elapsed_ms();
    stopped_ = elapsed_ms >= allowed_ms_ || (phaseEnd_ms_ > 0 && elapsed_ms >= phaseEnd_ms_);
  }
  return stopped_;
}

bool TimeManager::NextIteration(int best, int score, bool forced) {
  ++iterations_;
  changes_ /= 2;
  if (iterations_ > 1 && best != lastBest_) {
    changes_ += 4;
    steady_ = 0;
  } else {
    ++steady_;
  }
  const int fall = iterations_ > 1 ? lastScore_ - score : 0;
  lastBest_ = best;
  lastScore_ = score;
  if (!Timed()) return true;
  if (forced) return false;
  // Under a cap on positions the cap is the move's measure and the clock
  // only guards it: no iteration is cut short for being settled.
  if (limits_.maxNodes != 0) {
    allowed_ms_ = hard_ms_;
    return Elapsed_ms() < allowed_ms_;
  }
  // In eighths of the budget: settled results take less of it, a best move
  // that keeps changing or a value that falls (an open three's 30 points
  // and more) take more, up to the hard bound.
  int eighths = steady_ >= 5 ? 3 : steady_ >= 3 ? 5 : 8;
  if (iterations_ >= 3) eighths += std::min(changes_, 8);
  if (fall >= 30) eighths += fall >= 120 ? 8 : 4;
  allowed_ms_ = std::clamp<int64_t>(limits_.budget_ms * eighths / 8, 1, hard_ms_);
  // An iteration takes several times the last: one that could not finish
  // is not begun.
  return Elapsed_ms() < allowed_ms_;
}

}  // namespace GOMOKU_ENGINE_NAMESPACE
