// Compiled once per board size (brain/CMakeLists.txt): everything here is
// that size's, down to the engine it calls.
#include "sized_board.h"

#include "engine/game_state.h"
#include "engine/move_choice.h"
#include "engine/random_source.h"

namespace gomoku::brain::GOMOKU_ENGINE_SIZE_TAG {

namespace {

using namespace gomoku::engine;

// The text edition's aggression and rules: the same move choice it makes.
constexpr int brainAggression = 4;
// The brain's stones are side One for the engine, whoever began; the move
// choice only asks whose turn it is.
constexpr Side ownSide = Side::One;
constexpr int cellTotal = boardSize * boardSize;

struct PlacedStone {
  Cell cell;
  Side side;
};

Side SideOf(Stone stone) { return stone == Stone::Own ? ownSide : Opponent(ownSide); }

bool IsOnBoard(Point point) { return point.x >= 0 && point.x < boardSize && point.y >= 0 && point.y < boardSize; }

// Row 1 of the engine is the bottom row, y = 0 of the protocol the top one.
Cell CellOf(Point point) {
  return Cell{static_cast<int16_t>(point.x + 1), static_cast<int16_t>(boardSize - point.y)};
}

Point PointOf(Cell cell) { return Point{cell.column - 1, boardSize - cell.row}; }

// The game in play, and its stones in the order they came, for a take-back.
// A size's search would sit beside the game here, allocated with it.
class EngineGame final : public SizedGame {
 public:
  EngineGame() { Clear(); }

  int Size() const override { return boardSize; }

  void Clear() override {
    StartGame(game_, brainAggression);
    stoneCount_ = 0;
  }

  Placing Place(Point point, Stone stone) override {
    if (!IsOnBoard(point)) return Placing::OffBoard;
    const Cell cell = CellOf(point);
    if (OwnerOf(game_, cell) != Side::None) return Placing::Occupied;
    if (game_.winFound) return Placing::GameOver;
    Put(PlacedStone{cell, SideOf(stone)});
    return Placing::Placed;
  }

  bool TakeBack(Point point) override {
    if (!IsOnBoard(point)) return false;
    const Cell cell = CellOf(point);
    int found = 0;
    while (found < stoneCount_ && stones_[found].cell != cell) ++found;
    if (found == stoneCount_) return false;
    for (int i = found + 1; i < stoneCount_; ++i) stones_[i - 1] = stones_[i];
    const int kept = stoneCount_ - 1;
    // Stones are never lifted in the engine: the others go down again in
    // their order, through the same stone placing.
    Clear();
    for (int i = 0; i < kept; ++i) Put(stones_[i]);
    return true;
  }

  Answering Answer(uint64_t& randomState, Point& moved) override {
    if (game_.winFound) return Answering::GameOver;
    if (stoneCount_ == cellTotal) return Answering::BoardFull;
    GiveTurnTo(game_, ownSide);
    SplitMixRandom random{randomState};
    // Once no five is possible the game is drawn, but a manager plays on to a
    // full board; the plain scan still takes an empty cell there, where the
    // look-ahead only ever looks at cells that can win.
    const Cell cell = IsGameOver(game_) ? ChooseMoveByScan(game_, random) : ChooseMove(game_, random);
    randomState = random.state;
    Put(PlacedStone{cell, ownSide});
    moved = PointOf(cell);
    return Answering::Moved;
  }

 private:
  void Put(PlacedStone stone) {
    GiveTurnTo(game_, stone.side);
    PlaceStone(game_, stone.cell.column, stone.cell.row);
    stones_[stoneCount_++] = stone;
  }

  GameState game_ = CreateGameState(textEditionRules);
  PlacedStone stones_[cellTotal];
  int stoneCount_ = 0;
};

}  // namespace

std::unique_ptr<SizedGame> CreateSizedGame() { return std::make_unique<EngineGame>(); }

}  // namespace gomoku::brain::GOMOKU_ENGINE_SIZE_TAG
