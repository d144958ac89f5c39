// The page's searching worker (gomoku-search.js): the programs' level and
// search on the game the page hands it, with the programs' random source,
// whose state goes back with the move (search_worker_pre.js).
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstring>

#include "level/computer_player.h"

using namespace gomoku;

namespace {

constexpr int cellFactor = 32;

engine::GameState game;
level::ComputerPlayer player;
alignas(8) unsigned char randomBytes[16];

template <class Random>
engine::Cell Choose(level::Pace pace) {
  static_assert(sizeof(Random) <= sizeof randomBytes);
  Random random;
  std::memcpy(&random, randomBytes, sizeof random);
  const engine::Cell move = player.ChooseMove(game, random, pace);
  std::memcpy(randomBytes, &random, sizeof random);
  return move;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void* gomoku_search_game() { return &game; }
EMSCRIPTEN_KEEPALIVE int gomoku_search_game_bytes() { return sizeof game; }
EMSCRIPTEN_KEEPALIVE void* gomoku_search_random() { return randomBytes; }

// The move for the game handed over, column * 32 + row; 0 for a game with
// no move to search.
EMSCRIPTEN_KEEPALIVE int gomoku_search_choose(int level, int autoplay, int kind) {
  level = std::clamp(level, 1, engine::highestLevel);
  if (level != player.Level()) player = level::ComputerPlayer(level);
  if (engine::IsGameOver(game)) return 0;
  const level::Pace pace = autoplay != 0 ? level::Pace::Autoplay : level::Pace::Answer;
  const engine::Cell move = kind == static_cast<int>(level::RandomKind::Lcg24) ? Choose<engine::Lcg24Random>(pace)
                                                                                : Choose<engine::SplitMixRandom>(pace);
  return move.column * cellFactor + move.row;
}

}
