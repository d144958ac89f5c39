#include "engine/level_play.h"

#include <algorithm>
#include <utility>

#include "searcher.h"

namespace GOMOKU_ENGINE_NAMESPACE {

namespace {

// The run of side's stones through cell along step, the cell counted as
// side's whether or not it holds a stone.
int RunThrough(const GameState& state, Cell cell, Step step, Side side) {
  int run = 1;
  for (const int sign : {+1, -1}) {
    int column = cell.column + sign * step.column;
    int row = cell.row + sign * step.row;
    while (IsOnBoard(Cell{static_cast<int16_t>(column), static_cast<int16_t>(row)}) &&
           state.board[column][row] == side) {
      ++run;
      column += sign * step.column;
      row += sign * step.row;
    }
  }
  return run;
}

bool MakesFive(const GameState& state, Cell cell, Side side, bool exactFive) {
  for (const Step step : directionStep) {
    const int run = RunThrough(state, cell, step, side);
    if (exactFive ? run == segmentLength : run >= segmentLength) return true;
  }
  return false;
}

// The first empty cell, in scan order, where side's stone makes a five.
bool FindFivePoint(const GameState& state, Side side, bool exactFive, Cell& found) {
  for (int16_t column = 1; column <= boardSize; ++column) {
    for (int16_t row = 1; row <= boardSize; ++row) {
      const Cell cell{column, row};
      if (state.board[column][row] == Side::None && MakesFive(state, cell, side, exactFive)) {
        found = cell;
        return true;
      }
    }
  }
  return false;
}

}  // namespace

namespace {

// What makes each level: its caps, and how hard its search looks for wins by
// fours. Level 1 looks no further than the next stones.
struct LevelPlan {
  SearchLimits caps;
  uint32_t rootFourNodes;
  uint32_t leafFourNodes;
  uint32_t rootThreatNodes;
};

constexpr LevelPlan levelPlans[highestLevel + 1] = {
    {{}, 0, 0, 0},
    {{}, 0, 0, 0},
    {{0, 3000, 2, false}, 2000, 0, 0},
    {{0, 20000, 4, false}, 10000, 10, 0},
    {{0, 150000, 0, false}, 20000, 10, 20000},
    {{}, 50000, 10, 60000},
};

// The editions' time a move at the highest level; the lower ones stop at
// their node caps long before theirs.
constexpr int64_t editionBudget_ms = 800;
constexpr int64_t lowerLevelBudget_ms = 1000;

// A search with neither a clock nor a cap of its own stops here.
constexpr uint64_t fallbackNodes = 2000000;

uint64_t Tighter(uint64_t a, uint64_t b) { return a == 0 ? b : b == 0 ? a : std::min(a, b); }

}  // namespace

SearchLimits EditionLimits(int level) {
  level = std::clamp(level, 0, highestLevel);
  SearchLimits limits = levelPlans[level].caps;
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
  if (level == 1) {
    Cell cell{};
    if (FindFivePoint(state, state.sideToMove, limits.exactFive, cell)) return cell;
    if (FindFivePoint(state, state.otherSide, limits.exactFive, cell)) return cell;
    GameState calm = state;
    calm.aggression = 0;
    SplitMixRandom random{tieBreak};
    return calm.openSegments <= 0 ? ChooseMoveByScan(calm, random) : ChooseMove(calm, random);
  }
  const LevelPlan& plan = levelPlans[level];
  SearchSettings settings;
  settings.limits = limits;
  settings.limits.maxNodes = Tighter(limits.maxNodes, plan.caps.maxNodes);
  settings.limits.maxDepth = static_cast<int>(Tighter(static_cast<uint64_t>(std::max(limits.maxDepth, 0)),
                                                       static_cast<uint64_t>(plan.caps.maxDepth)));
  const bool timed = clock.now_ms != nullptr && limits.budget_ms > 0;
  if (!timed && settings.limits.maxNodes == 0 && settings.limits.maxDepth == 0) settings.limits.maxNodes = fallbackNodes;
  settings.clock = clock;
  settings.tieBreak = tieBreak;
  settings.rootFourNodes = plan.rootFourNodes;
  settings.leafFourNodes = plan.leafFourNodes;
  settings.rootThreatNodes = plan.rootThreatNodes;
  return searcher_->Choose(state, settings, *report);
}

}  // namespace GOMOKU_ENGINE_NAMESPACE
