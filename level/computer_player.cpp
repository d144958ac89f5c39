/*
 * Holds the parts of the computer player that need no template: making its search, naming it and
 * picking limits and clock for a pace.
 */
#include "level/computer_player.h"

#include <algorithm>
#include <chrono>

namespace gomoku::level {

namespace {

int64_t SteadyNow_ms(void*) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

// Level 0 leaves search_ null, so the search must not be reached at that level.
ComputerPlayer::ComputerPlayer(int level)
    : level_(level), search_(level > 0 ? std::make_unique<engine::LevelPlayer>(editionTableBytes) : nullptr) {}

std::string ComputerPlayer::Name(std::string_view program) const {
  std::string name(program);
  if (level_ > 0) name += " level " + std::to_string(level_);
  return name;
}

Search ComputerPlayer::SearchFor(Pace pace) const {
  if (ownSearch_) return pace == Pace::Autoplay ? ownAutoplay_ : ownAnswer_;
  engine::SearchLimits limits = engine::EditionLimits(level_);
  if (pace == Pace::Autoplay) {
    // A budget of 0 or less is replaced, since the minimum would keep it: 0 becomes 150, 1000
    // becomes 150, 100 stays.
    limits.budget_ms = limits.budget_ms > 0 ? std::min(limits.budget_ms, autoplayMoveBudget_ms) : autoplayMoveBudget_ms;
  }
  return Search{limits, engine::SearchClock{&SteadyNow_ms, nullptr}};
}

void ComputerPlayer::UseSearch(const engine::SearchLimits& answer, const engine::SearchLimits& autoplay,
                               engine::SearchClock clock) {
  ownSearch_ = true;
  ownAnswer_ = Search{answer, clock};
  ownAutoplay_ = Search{autoplay, clock};
}

}  // namespace gomoku::level
