#include "engine/level_play.h"

#include <algorithm>
#include <utility>

#include "searcher.h"

namespace GOMOKU_ENGINE_NAMESPACE {

namespace {

// Every level above 0 is the same search with fewer positions a move the
// lower it is: four to five times as many from one level to the next, the
// highest bounded by the time alone.
constexpr uint64_t levelNodes[highestLevel + 1] = {0, 2000, 8000, 40000, 0};

// The searches for wins by threats at the root take at most these shares
// of a move's positions, so that a small budget is not spent on them alone.
constexpr uint64_t fourShare = 5;
constexpr uint64_t threatShare = 4;

// The editions' time a move at the highest level; the lower ones stop at
// their node caps long before theirs.
constexpr int64_t editionBudget_ms = 600;
constexpr int64_t lowerLevelBudget_ms = 1000;

// On the clock without a cap, the root's threat searches are bounded by
// these shares of the move's target alone (the checks of the root's moves
// against the other side's win at three of them).
constexpr int timedThreatShare = 8;

// A search with neither a clock nor a cap of its own stops here.
constexpr uint64_t fallbackNodes = 2000000;

uint64_t Tighter(uint64_t a, uint64_t b) { return a == 0 ? b : b == 0 ? a : std::min(a, b); }

}  // namespace

SearchLimits EditionLimits(int level) {
  level = std::clamp(level, 0, highestLevel);
  SearchLimits limits;
  limits.maxNodes = levelNodes[level];
  limits.budget_ms = level == highestLevel ? editionBudget_ms : level == 0 ? 0 : lowerLevelBudget_ms;
  return limits;
}

LevelPlayer::LevelPlayer(std::size_t tableBytes) : searcher_(std::make_unique<Searcher>(tableBytes)) {}
LevelPlayer::~LevelPlayer() = default;
LevelPlayer::LevelPlayer(LevelPlayer&&) noexcept = default;
LevelPlayer& LevelPlayer::operator=(LevelPlayer&&) noexcept = default;
void LevelPlayer::ResizeTable(std::size_t tableBytes) { searcher_->ResizeTable(tableBytes); }
void LevelPlayer::ClearTable() { searcher_->ClearTable(); }

std::size_t SearcherBytes() { return sizeof(Searcher); }

Cell LevelPlayer::ChooseAboveZero(const GameState& state, int level, uint32_t tieBreak, const SearchLimits& limits,
                                  SearchClock clock, SearchReport* report) {
  level = std::min(level, highestLevel);
  SearchReport found{};
  if (report == nullptr) report = &found;
  *report = SearchReport{};
  SearchSettings settings;
  settings.limits = limits;
  settings.limits.maxNodes = Tighter(limits.maxNodes, levelNodes[level]);
  settings.limits.maxDepth = std::max(limits.maxDepth, 0);
  const bool timed = clock.now_ms != nullptr && limits.budget_ms > 0;
  if (!timed && settings.limits.maxNodes == 0 && settings.limits.maxDepth == 0)
    settings.limits.maxNodes = fallbackNodes;
  settings.clock = clock;
  settings.tieBreak = tieBreak;
  // On the clock alone the root's threat searches take what their time
  // allows; under a cap they keep their positions, so that they replay, and
  // under a cap on depth they stay as short as the search they serve.
  if (timed && settings.limits.maxNodes == 0 && settings.limits.maxDepth == 0) {
    settings.threatsByTime = true;
    settings.threatTimeShare = timedThreatShare;
  }
  if (const uint64_t nodes = settings.limits.maxNodes; nodes != 0) {
    settings.rootFourNodes = static_cast<uint32_t>(std::min<uint64_t>(settings.rootFourNodes, nodes / fourShare));
    settings.rootThreatNodes = static_cast<uint32_t>(std::min<uint64_t>(settings.rootThreatNodes, nodes / threatShare));
  }
  return searcher_->Choose(state, settings, *report);
}

}  // namespace GOMOKU_ENGINE_NAMESPACE
