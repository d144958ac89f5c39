// Small helpers shared by the engine tests.
#pragma once

#include <initializer_list>

#include "engine/game_state.h"

using namespace gomoku::engine;

inline GameState NewGame(const EditionRules& rules, int aggression = 0) {
  GameState state = CreateGameState(rules);
  StartGame(state, aggression);
  return state;
}

// Places stones on the given cells in order, the sides alternating as usual.
inline void PlaceAll(GameState& state, std::initializer_list<Cell> cells) {
  for (const Cell cell : cells) PlaceStone(state, cell.column, cell.row);
}

// Places stones for one side only, by handing the turn back before each stone.
template <typename Cells>
void PlaceForSide(GameState& state, Side side, const Cells& cells) {
  for (const Cell cell : cells) {
    GiveTurnTo(state, side);
    PlaceStone(state, cell.column, cell.row);
  }
}
inline void PlaceForSide(GameState& state, Side side, std::initializer_list<Cell> cells) {
  PlaceForSide<std::initializer_list<Cell>>(state, side, cells);
}

inline int16_t Score(const GameState& state, int column, int row, Side side) {
  return state.cellScore[column][row][SideIndex(side)];
}

inline int16_t& Score(GameState& state, int column, int row, Side side) {
  return state.cellScore[column][row][SideIndex(side)];
}
