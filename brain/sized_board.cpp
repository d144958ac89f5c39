// Compiled once per board size (brain/CMakeLists.txt): everything here is
// that size's, down to the engine it calls.
#include "sized_board.h"

#include <algorithm>
#include <chrono>

#include "engine/game_state.h"
#include "engine/level_play.h"
#include "engine/random_source.h"

namespace gomoku::brain::GOMOKU_ENGINE_SIZE_TAG {

namespace {

using namespace gomoku::engine;

// The brain's stones are side One for the engine, whoever began; the move
// choice only asks whose turn it is.
constexpr Side ownSide = Side::One;
constexpr int cellTotal = boardSize * boardSize;
static_assert(highestBrainLevel == highestLevel, "the brain's levels are the engine's");
// Scores beyond this are results the search proved.
constexpr int provenBeyond = winScore - 1000;

// The clock lent to a search: once the plan's stop flag is set, every
// deadline has passed. The first reading, the search's start, is always the
// true time, so that a flag set before the search began stops it too.
struct StoppingClock {
  std::atomic<bool>* stop;
  bool started = false;
};

int64_t SteadyNow_ms(void* context) {
  auto& clock = *static_cast<StoppingClock*>(context);
  const int64_t now_ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count();
  const bool stopped = clock.started && clock.stop != nullptr && clock.stop->load(std::memory_order_relaxed);
  clock.started = true;
  return stopped ? now_ms + (int64_t{1} << 40) : now_ms;
}

// A run of exactly five of one side's stones anywhere on the board.
bool HoldsExactFive(const GameState& game) {
  for (int column = 1; column <= boardSize; ++column) {
    for (int row = 1; row <= boardSize; ++row) {
      const Side side = game.board[column][row];
      if (side == Side::None) continue;
      for (const Step step : directionStep) {
        // Counted from the run's first stone only.
        const int beforeColumn = column - step.column, beforeRow = row - step.row;
        if (IsOnBoard(Cell{static_cast<int16_t>(beforeColumn), static_cast<int16_t>(beforeRow)}) &&
            game.board[beforeColumn][beforeRow] == side) {
          continue;
        }
        int run = 0;
        int c = column, r = row;
        while (IsOnBoard(Cell{static_cast<int16_t>(c), static_cast<int16_t>(r)}) && game.board[c][r] == side) {
          ++run;
          c += step.column;
          r += step.row;
        }
        if (run == segmentLength) return true;
      }
    }
  }
  return false;
}

struct PlacedStone {
  Cell cell;
  Side side;
};

Side SideOf(Stone stone) { return stone == Stone::Own ? ownSide : Opponent(ownSide); }

bool IsOnTheBoard(Point point) { return point.x >= 0 && point.x < boardSize && point.y >= 0 && point.y < boardSize; }

// Row 1 of the engine is the bottom row, y = 0 of the protocol the top one.
Cell CellOf(Point point) {
  return Cell{static_cast<int16_t>(point.x + 1), static_cast<int16_t>(boardSize - point.y)};
}

Point PointOf(Cell cell) { return Point{cell.column - 1, boardSize - cell.row}; }

// The game in play, its stones in the order they came, for a take-back, and
// the search beside it.
class EngineGame final : public SizedGame {
 public:
  explicit EngineGame(std::size_t tableBytes) : player_(tableBytes) { Clear(); }

  int Size() const override { return boardSize; }

  void Clear() override {
    // The text edition's aggression and rules: the same move choice it makes.
    StartGame(game_, textEditionAggression);
    stoneCount_ = 0;
  }

  void SetExactFive(bool exactFive) override { exactFive_ = exactFive; }

  void SetTableBytes(std::size_t tableBytes) override { player_.ResizeTable(tableBytes); }

  int Stones() const override { return stoneCount_; }

  Placing Place(Point point, Stone stone, bool ofPosition) override {
    if (!IsOnTheBoard(point)) return Placing::OffBoard;
    const Cell cell = CellOf(point);
    if (OwnerOf(game_, cell) != Side::None) return Placing::Occupied;
    if (!ofPosition && Won()) return Placing::GameOver;
    Put(PlacedStone{cell, SideOf(stone)});
    return Placing::Placed;
  }

  bool TakeBack(Point point) override {
    if (!IsOnTheBoard(point)) return false;
    const Cell cell = CellOf(point);
    int found = 0;
    while (found < stoneCount_ && stones_[found].cell != cell) ++found;
    if (found == stoneCount_) return false;
    for (int i = found + 1; i < stoneCount_; ++i) stones_[i - 1] = stones_[i];
    const int kept = stoneCount_ - 1;
    // The engine lifts only the last stone placed: the others go down again
    // in their order, through the same stone placing.
    Clear();
    for (int i = 0; i < kept; ++i) Put(stones_[i]);
    return true;
  }

  Answering Search(uint64_t& randomState, const MovePlan& plan, Stone toMove, Point& best,
                   MoveReport& report) override {
    if (Won()) return Answering::GameOver;
    if (stoneCount_ == cellTotal) return Answering::BoardFull;
    GiveTurnTo(game_, SideOf(toMove));
    SplitMixRandom random{randomState};
    SearchLimits limits;
    // The manager's budget is the bound and the target: a settled move stops
    // at 3/8 or 5/8 of it, an unsettled one may use it all. A game against a
    // strong brain lasts about twenty moves a side, so its 20 s allow that.
    limits.hardBudget_ms = plan.budget_ms;
    limits.budget_ms = plan.budget_ms;
    limits.maxNodes = plan.maxNodes;
    limits.maxDepth = plan.maxDepth;
    limits.exactFive = exactFive_;
    // Level 0 is the text edition's choice, as it always was; once no five
    // is possible it still takes an empty cell, since a manager plays on to
    // a full board.
    SearchReport found;
    StoppingClock stopping{plan.stop};
    const SearchClock clock{&SteadyNow_ms, &stopping};
    const Cell cell = player_.Choose(game_, plan.level, random, limits, clock, &found);
    randomState = random.state;
    best = PointOf(cell);
    report = MoveReport{};
    report.nodes = found.nodes;
    report.depth = found.depth;
    report.score = found.score;
    report.won = found.forcedWin || found.score > provenBeyond;
    report.lost = found.score < -provenBeyond;
    report.lineLength = std::min(found.lineLength, MoveReport::maxLine);
    for (int i = 0; i < report.lineLength; ++i) report.line[i] = PointOf(found.line[i]);
    return Answering::Moved;
  }

 private:
  void Put(PlacedStone stone) {
    GiveTurnTo(game_, stone.side);
    PlaceStone(game_, stone.cell.column, stone.cell.row);
    stones_[stoneCount_++] = stone;
  }

  // Five or more in a row win, or under the rule of exactly five only a run
  // of five: the engine's own flag counts an overline too.
  bool Won() const { return exactFive_ ? HoldsExactFive(game_) : game_.winFound; }

  GameState game_ = CreateGameState(textEditionRules);
  LevelPlayer player_;
  bool exactFive_ = false;
  PlacedStone stones_[cellTotal];
  int stoneCount_ = 0;
};

}  // namespace

std::unique_ptr<SizedGame> CreateSizedGame(std::size_t tableBytes) {
  return std::make_unique<EngineGame>(tableBytes);
}

}  // namespace gomoku::brain::GOMOKU_ENGINE_SIZE_TAG
