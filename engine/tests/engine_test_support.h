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

inline void GiveTurnTo(GameState& state, int side) {
  state.sideToMove = static_cast<uint8_t>(side);
  state.otherSide = static_cast<uint8_t>(3 - side);
}

// Places stones for one side only, by handing the turn back before each stone.
inline void PlaceForSide(GameState& state, int side, std::initializer_list<Cell> cells) {
  for (const Cell cell : cells) {
    GiveTurnTo(state, side);
    PlaceStone(state, cell.column, cell.row);
  }
}

inline int Score(const GameState& state, int column, int row, int side) {
  return state.cellScore[column][row][side];
}
