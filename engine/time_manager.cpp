#include "time_manager.h"

namespace GOMOKU_ENGINE_NAMESPACE {

void TimeManager::Start(const SearchLimits& limits, SearchClock clock) {
  limits_ = limits;
  clock_ = clock;
  nodes_ = 0;
  stopped_ = false;
  phaseEnd_ms_ = 0;
  started_ms_ = clock.now_ms != nullptr ? clock.now_ms(clock.context) : 0;
}

int64_t TimeManager::Elapsed_ms() const {
  return clock_.now_ms != nullptr ? clock_.now_ms(clock_.context) - started_ms_ : 0;
}

bool TimeManager::Stopping() {
  if (stopped_) return true;
  if (limits_.maxNodes != 0 && nodes_ >= limits_.maxNodes) {
    stopped_ = true;
  } else if (Timed() && (nodes_ & 255) == 0) {
    const int64_t elapsed_ms = Elapsed_ms();
    stopped_ = elapsed_ms >= limits_.budget_ms || (phaseEnd_ms_ > 0 && elapsed_ms >= phaseEnd_ms_);
  }
  return stopped_;
}

}  // namespace GOMOKU_ENGINE_NAMESPACE
