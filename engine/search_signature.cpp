// The search's signature: what it does on fixed positions, through every
// part that can change its play. Apart from level_play.cpp so that only a
// program that asks for it holds the tactics table.
#include <cstdint>

#include "engine/game_flow.h"
#include "engine/level_play.h"
#include "engine/tactics_table.h"

namespace GOMOKU_ENGINE_NAMESPACE {

namespace {

// A clock that moves on a millisecond each time it is read, so that a
// search on it stops at the same position on any machine.
int64_t TickingNow_ms(void* context) { return ++*static_cast<int64_t*>(context); }

struct Signing {
  SearchSignatureResult result{0xCBF29CE484222325ull, 0, 0};
  void Fold(uint64_t value) { result.signature = (result.signature ^ value) * 0x100000001B3ull; }
  void Fold(const SearchReport& report, Cell cell) {
    Fold(report.nodes);
    Fold(static_cast<uint64_t>(report.depth));
    Fold(static_cast<uint64_t>(static_cast<int64_t>(report.score)));
    Fold(static_cast<uint64_t>(cell.column * 32 + cell.row));
    result.nodes += report.nodes;
    ++result.positions;
  }
};

// The classic choice's game from a seed, up to `stones`; false if it ended first.
bool ClassicGame(GameState& state, uint64_t seed, int stones) {
  state = CreateGameState(textEditionRules);
  StartGame(state, 4);
  SplitMixRandom classic = SeededSplitMix(seed);
  for (int placed = 0; placed < stones; ++placed) {
    if (ProgramTurn(state, classic).result != TurnResult::Placed) return false;
  }
  return true;
}

}  // namespace

SearchSignatureResult SearchSignature() {
  Signing signing;
  LevelPlayer player(std::size_t{1} << 20);
  GameState state;
  const auto search = [&](const GameState& position, int level, const SearchLimits& limits, SearchClock clock,
                          uint64_t seed) {
    SplitMixRandom ties = SeededSplitMix(seed);
    SearchReport report;
    const Cell cell = player.Choose(position, level, ties, limits, clock, &report);
    signing.Fold(report, cell);
    return cell;
  };

  // The full-width search to a depth, on positions of classic games.
  SearchLimits shallow;
  shallow.maxDepth = 4;
  shallow.maxNodes = 3000;
  for (uint64_t game = 1; game <= 3; ++game) {
    for (const int stones : {8, 16, 24}) {
      if (ClassicGame(state, game, stones)) search(state, highestLevel, shallow, SearchClock{}, stones);
    }
  }
  // The tactics under their rules: wins by fours, defences, exactly five.
  for (const Tactic& tactic : tactics) {
    SearchLimits limits = shallow;
    limits.exactFive = tactic.exactFive;
    search(DrawTactic(tactic, Side::One).state, highestLevel, limits, SearchClock{}, 1);
  }
  // A game played out with the tables kept from move to move, the killers
  // and the history learnt, no depth limit, and proven results found and
  // read again at other plies.
  if (ClassicGame(state, 3, 4)) {
    SearchLimits limits;
    limits.maxNodes = 3000;
    for (int move = 0; move < 40 && !IsGameOver(state); ++move) {
      const Cell cell = search(state, highestLevel, limits, SearchClock{}, 100 + static_cast<uint64_t>(move));
      PlaceStone(state, cell.column, cell.row);
    }
  }
  // One position under one rule and then the other: nothing found under
  // the first may be used under the second.
  if (ClassicGame(state, 6, 14)) {
    for (const bool exactFive : {false, true}) {
      SearchLimits limits = shallow;
      limits.exactFive = exactFive;
      search(state, highestLevel, limits, SearchClock{}, 9);
    }
  }
  // The two lowest levels by their own caps (level 3's would double the
  // signature's cost), and the highest on a clock.
  if (ClassicGame(state, 5, 12)) {
    for (const int level : {1, 2}) search(state, level, SearchLimits{}, SearchClock{}, 7);
    for (const int64_t hard_ms : {0, 40}) {
      int64_t now_ms = 0;
      SearchLimits limits;
      limits.budget_ms = 20;
      limits.hardBudget_ms = hard_ms;
      search(state, highestLevel, limits, SearchClock{&TickingNow_ms, &now_ms}, 8);
    }
  }
  return signing.result;
}

}  // namespace GOMOKU_ENGINE_NAMESPACE
