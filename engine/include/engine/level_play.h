// The computer's move at a level. Level 0 is the classic one-move choice
// (move_choice.h) with everything around it; the levels above it look ahead
// with a search whose reach grows with the level, and ignore the aggression.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/game_state.h"
#include "engine/move_choice.h"
#include "engine/random_source.h"
#include "engine/search_limits.h"

namespace GOMOKU_ENGINE_NAMESPACE {

// The levels are 0 to highestLevel; the editions play 0 unless told
// otherwise, the protocol brain highestLevel.
inline constexpr int highestLevel = 4;

// Each level's fixed limits in the editions: node and depth caps that make
// the level what it is, and a time budget a move (the highest level's is at
// most 1 s). The protocol brain takes the caps and sets the time itself.
// Precondition: 0 <= level <= highestLevel.
SearchLimits EditionLimits(int level);

class Searcher;

// Owns the search's tables, allocated once here (or by ResizeTable between
// moves), never while a move is chosen.
class LevelPlayer {
 public:
  // tableBytes bounds the transposition table; the rest is a fixed few
  // hundred kilobytes (SearcherBytes).
  explicit LevelPlayer(std::size_t tableBytes);
  ~LevelPlayer();
  LevelPlayer(LevelPlayer&&) noexcept;
  LevelPlayer& operator=(LevelPlayer&&) noexcept;

  void ResizeTable(std::size_t tableBytes);
  // Forgets what earlier searches stored; a new game need not call it.
  void ClearTable();

  // The move for state.sideToMove. Precondition: the board has an empty
  // cell. Level 0 is exactly ChooseMove, drawing as it does; a higher level
  // draws once from random to break ties among equal moves, so a seeded
  // source and a node limit replay a game exactly.
  template <RandomSource Random>
  Cell Choose(const GameState& state, int level, Random& random, const SearchLimits& limits, SearchClock clock,
              SearchReport* report = nullptr) {
    if (level <= 0) {
      if (report != nullptr) *report = SearchReport{};
      // Once no five is possible a manager still plays on to a full board:
      // the plain scan takes any empty cell there.
      return state.openSegments <= 0 ? ChooseMoveByScan(state, random) : ChooseMove(state, random);
    }
    const auto tieBreak = static_cast<uint32_t>(NextBelow(random, 1 << 30));
    return ChooseAboveZero(state, level, tieBreak, limits, clock, report);
  }

 private:
  Cell ChooseAboveZero(const GameState& state, int level, uint32_t tieBreak, const SearchLimits& limits,
                       SearchClock clock, SearchReport* report);
  std::unique_ptr<Searcher> searcher_;
};

// The fixed part of a LevelPlayer's memory, beside its table.
std::size_t SearcherBytes();

// A signature of what the search does: the positions it visits, the depth,
// the score and the move it chooses, on fixed positions of classic games
// (to a depth and a node count), the tactics table under its rules, a game
// played out with the tables kept from move to move, a position under each
// rule in turn, levels 1 and 2 at their caps and the highest on a clock
// that ticks with every reading. Any change to the
// search's play changes it; engine_bench --search-signature prints it.
struct SearchSignatureResult {
  uint64_t signature;
  uint64_t nodes;
  int positions;
};
SearchSignatureResult SearchSignature();

}  // namespace GOMOKU_ENGINE_NAMESPACE
