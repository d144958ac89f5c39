// A small SGF reader for the tests: the collection's game trees, each as the
// nodes of its main line with their properties, and the replay of a game of
// this game's records through the engine.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/game_state.h"

namespace gomoku::record {

struct SgfNode {
  std::map<std::string, std::vector<std::string>> properties;  // values unescaped
};

struct SgfGame {
  std::vector<SgfNode> nodes;  // the main line: variations are skipped
};

// Empty, with error set, when the text is not SGF.
std::vector<SgfGame> ReadSgf(std::string_view text, std::string& error);

struct Replay {
  std::string error;  // empty when the game replayed cleanly
  engine::GameState state;
  std::string recordedResult;  // RE's value, empty without RE
  std::string replayedResult;  // "B+", "W+", "0", or empty for a game not over
};

// Checks the root (FF[4], GM[4], SZ[19]) and plays every B and W node through
// PlaceStone: each must be the side to move, on an empty cell, in a game not
// yet over.
Replay ReplayGame(const SgfGame& game);

}  // namespace gomoku::record
