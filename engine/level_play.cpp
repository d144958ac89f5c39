#include "engine/level_play.h"

#include <utility>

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

class Searcher {};

LevelPlayer::LevelPlayer(std::size_t) : searcher_(std::make_unique<Searcher>()) {}
LevelPlayer::~LevelPlayer() = default;
LevelPlayer::LevelPlayer(LevelPlayer&&) noexcept = default;
LevelPlayer& LevelPlayer::operator=(LevelPlayer&&) noexcept = default;
void LevelPlayer::ResizeTable(std::size_t) {}
void LevelPlayer::ClearTable() {}

std::size_t SearcherBytes() { return sizeof(Searcher); }

SearchLimits EditionLimits(int) { return SearchLimits{}; }

Cell LevelPlayer::ChooseAboveZero(const GameState& state, int, uint32_t tieBreak, const SearchLimits& limits,
                                  SearchClock, SearchReport* report) {
  if (report != nullptr) *report = SearchReport{};
  Cell cell{};
  if (FindFivePoint(state, state.sideToMove, limits.exactFive, cell)) return cell;
  if (FindFivePoint(state, state.otherSide, limits.exactFive, cell)) return cell;
  GameState calm = state;
  calm.aggression = 0;
  SplitMixRandom random{tieBreak};
  return calm.openSegments <= 0 ? ChooseMoveByScan(calm, random) : ChooseMove(calm, random);
}

}  // namespace GOMOKU_ENGINE_NAMESPACE
