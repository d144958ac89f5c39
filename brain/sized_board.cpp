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

struct PlacedStone {
  Cell cell;
  Side side;
};

// The game in play, and its stones in the order they came, for a take-back.
GameState game = CreateGameState(textEditionRules);
PlacedStone stones[boardSize * boardSize];
int stoneCount = 0;

Side SideOf(Stone stone) { return stone == Stone::Own ? ownSide : Opponent(ownSide); }

// Row 1 of the engine is the bottom row, y = 0 of the protocol the top one.
Cell CellOf(Point point) {
  return Cell{static_cast<int16_t>(point.x + 1), static_cast<int16_t>(boardSize - point.y)};
}

Point PointOf(Cell cell) { return Point{cell.column - 1, boardSize - cell.row}; }

void Put(Cell cell, Side side) {
  GiveTurnTo(game, side);
  PlaceStone(game, cell.column, cell.row);
  stones[stoneCount++] = PlacedStone{cell, side};
}

void Clear() {
  StartGame(game, brainAggression);
  stoneCount = 0;
}

Placing Place(Point point, Stone stone) {
  if (point.x < 0 || point.x >= boardSize || point.y < 0 || point.y >= boardSize) return Placing::OffBoard;
  const Cell cell = CellOf(point);
  if (OwnerOf(game, cell) != Side::None) return Placing::Occupied;
  if (game.winFound) return Placing::GameOver;
  Put(cell, SideOf(stone));
  return Placing::Placed;
}

bool TakeBack(Point point) {
  if (point.x < 0 || point.x >= boardSize || point.y < 0 || point.y >= boardSize) return false;
  const Cell cell = CellOf(point);
  int found = -1;
  for (int i = 0; i < stoneCount; ++i) {
    if (stones[i].cell == cell) found = i;
  }
  if (found < 0) return false;
  // Stones are never lifted in the engine: the others go down again in
  // their order, through the same stone placing.
  PlacedStone kept[boardSize * boardSize];
  int keptCount = 0;
  for (int i = 0; i < stoneCount; ++i) {
    if (i != found) kept[keptCount++] = stones[i];
  }
  Clear();
  for (int i = 0; i < keptCount; ++i) Put(kept[i].cell, kept[i].side);
  return true;
}

Answering Answer(uint64_t& randomState, Point& moved) {
  if (game.winFound) return Answering::GameOver;
  if (stoneCount == boardSize * boardSize) return Answering::BoardFull;
  GiveTurnTo(game, ownSide);
  SplitMixRandom random{randomState};
  // Once no five is possible the game is drawn, but a manager plays on to a
  // full board; the plain scan still takes an empty cell there, where the
  // look-ahead only ever looks at cells that can win.
  const Cell cell = IsGameOver(game) ? ChooseMoveByScan(game, random) : ChooseMove(game, random);
  randomState = random.state;
  Put(cell, ownSide);
  moved = PointOf(cell);
  return Answering::Moved;
}

}  // namespace

extern const SizedBoard sizedBoard{boardSize, &Clear, &Place, &TakeBack, &Answer};

}  // namespace gomoku::brain::GOMOKU_ENGINE_SIZE_TAG
