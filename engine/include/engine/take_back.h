// The stones of the game in play, in the order they were placed and by whom,
// so that a player can take moves back: each one is lifted exactly
// (LiftStone), the tables as they stood before it.
#pragma once

#include <cstdint>

#include "engine/game_state.h"

namespace GOMOKU_ENGINE_NAMESPACE {

enum class PlacedBy : uint8_t { Player, Computer };

struct PlayedStone {
  Cell cell;
  Side side;
  WinFlags before;  // the flags as they stood before the stone
  PlacedBy by;
};

// Fixed in size, so that noting a stone allocates nothing; a game has at
// most one stone a cell.
struct PlayedStones {
  PlayedStone stones[boardSize * boardSize];
  int count;
};

constexpr void ForgetPlayedStones(PlayedStones& played) { played.count = 0; }

// Call right after the PlaceStone that put the stone on cell, with the flags
// taken before it.
constexpr void NotePlayedStone(PlayedStones& played, const GameState& state, Cell cell, WinFlags before,
                               PlacedBy by) {
  if (played.count < boardSize * boardSize) {
    played.stones[played.count++] = PlayedStone{cell, OwnerOf(state, cell), before, by};
  }
}

// What one take back lifted, the last stone first; count 0 when there was
// nothing to lift.
struct TakenBack {
  int count;
  PlayedStone stones[2];
};

// Lifts the last stone and, when the computer placed it in answer to the
// player's stone before it, that stone too: the player is then to move as
// before that stone, in a won game too.
TakenBack TakeBackMove(GameState& state, PlayedStones& played);

}  // namespace GOMOKU_ENGINE_NAMESPACE
