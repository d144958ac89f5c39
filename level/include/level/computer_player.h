// The computer player an edition owns for its run, at the level chosen for
// it. Level 0, the default, is the engine's classic choice exactly as
// ProgramTurn and ChooseMove make it, aggression and random term included; a
// level above 0 searches within the editions' fixed limits for it
// (EditionLimits), on tables allocated once, when the player is made.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/game_flow.h"
#include "engine/level_play.h"

namespace gomoku::level {

// The search's table in both editions, on the desktop and in the page.
inline constexpr std::size_t editionTableBytes = std::size_t{16} << 20;
// An autoplay move spends at most this, so that a game of every cell of the
// board still ends within a minute.
inline constexpr int64_t autoplayMoveBudget_ms = 150;

// The computer answers a stone, or plays autoplay's stones one after another.
enum class Pace : uint8_t { Answer, Autoplay };

// What a search above level 0 may spend.
struct Search {
  engine::SearchLimits limits;
  engine::SearchClock clock;
};

// A search above level 0 lent to somewhere else (the page hands it to a
// worker, so that the page goes on drawing while the computer thinks): given
// the game, the level, the pace and the state of the editions' random
// source, it sets the move and the source's state after it and returns true;
// or it returns false, and the search runs here. The other side plays the
// same ChooseMove on a copy of the game.
enum class RandomKind : uint8_t { Lcg24, SplitMix };
using LentSearch = bool (*)(const engine::GameState& state, int level, Pace pace, RandomKind kind, void* random,
                            engine::Cell& move);

template <class Random>
constexpr bool lendableRandom = std::same_as<Random, engine::Lcg24Random> || std::same_as<Random, engine::SplitMixRandom>;

class ComputerPlayer {
 public:
  ComputerPlayer() : ComputerPlayer(0) {}
  // Precondition: 0 <= level <= engine::highestLevel.
  explicit ComputerPlayer(int level);

  int Level() const { return level_; }
  // The program's name, followed by " level N" above level 0: a record
  // that names no level was played by the classic choice.
  std::string Name(std::string_view program) const;

  // The cell for sideToMove. Precondition: IsGameOver(state) is false.
  template <engine::RandomSource Random>
  engine::Cell ChooseMove(const engine::GameState& state, Random& random, Pace pace) {
    if (level_ == 0) return engine::ChooseMove(state, random);
    if constexpr (lendableRandom<Random>) {
      engine::Cell move{};
      const RandomKind kind = std::same_as<Random, engine::Lcg24Random> ? RandomKind::Lcg24 : RandomKind::SplitMix;
      if (lent_ != nullptr && lent_(state, level_, pace, kind, &random, move)) return move;
    }
    const Search search = SearchFor(pace);
    return search_->Choose(state, level_, random, search.limits, search.clock);
  }

  // The stone for sideToMove, or Draw when no segment is open to anyone, as
  // engine::ProgramTurn.
  template <engine::RandomSource Random>
  engine::ProgramMove Turn(engine::GameState& state, Random& random, Pace pace) {
    if (level_ == 0) return engine::ProgramTurn(state, random);
    if (engine::IsGameOver(state)) return engine::ProgramMove{engine::TurnResult::Draw, engine::centreCell};
    const engine::Cell cell = ChooseMove(state, random, pace);
    engine::PlaceStone(state, cell.column, cell.row);
    return engine::ProgramMove{state.winFound ? engine::TurnResult::Won : engine::TurnResult::Placed, cell};
  }

  // EditionLimits for the level (an autoplay move within
  // autoplayMoveBudget_ms) on the steady clock, unless UseSearch said
  // otherwise. Precondition: Level() > 0.
  Search SearchFor(Pace pace) const;

  // In place of the editions' limits and clock: the tests limit a search by
  // nodes alone, on no clock, so that it plays alike on any machine.
  void UseSearch(const engine::SearchLimits& answer, const engine::SearchLimits& autoplay, engine::SearchClock clock);

  // From now on the moves above level 0 are asked of `search` first; null
  // searches here again.
  void Lend(LentSearch search) { lent_ = search; }
  LentSearch Lent() const { return lent_; }

 private:
  int level_;
  std::unique_ptr<engine::LevelPlayer> search_;
  bool ownSearch_ = false;
  Search ownAnswer_{};
  Search ownAutoplay_{};
  LentSearch lent_ = nullptr;
};

}  // namespace gomoku::level
