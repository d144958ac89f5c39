// The search lent elsewhere (the page's worker) against the search here.
// Its own program: UseSearch holds for the rest of the run.
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "level/computer_level.h"

using namespace gomoku;

namespace {

// A search lent elsewhere plays as the search here would: the other side
// (here the same process, as the page's worker does) plays ComputerMove on
// copies of the game and of the random source, whose state comes back.
int lentCalls = 0;

bool SearchOnCopies(const engine::GameState& state, int level, level::Pace pace, level::RandomKind kind, void* random,
                    engine::Cell& move) {
  ++lentCalls;
  const level::LentSearch lent = level::SearchLent();
  level::LendSearch(nullptr);
  EXPECT_EQ(level, level::ChosenLevel());
  const engine::GameState copy = state;
  if (kind == level::RandomKind::Lcg24) {
    engine::Lcg24Random source;
    std::memcpy(&source, random, sizeof source);
    move = level::ComputerMove(copy, source, pace);
    std::memcpy(random, &source, sizeof source);
  } else {
    engine::SplitMixRandom source;
    std::memcpy(&source, random, sizeof source);
    move = level::ComputerMove(copy, source, pace);
    std::memcpy(random, &source, sizeof source);
  }
  level::LendSearch(lent);
  return true;
}

bool Decline(const engine::GameState&, int, level::Pace, level::RandomKind, void*, engine::Cell&) {
  ++lentCalls;
  return false;
}

// The moves, and the random source's state after them.
template <class Random>
std::pair<std::vector<engine::Cell>, uint64_t> SearchedGame(level::LentSearch lent, Random random) {
  level::ChooseLevel(engine::highestLevel);
  level::LendSearch(lent);
  engine::GameState state = engine::CreateGameState(engine::graphicsEditionRules);
  engine::StartGame(state, 0);
  std::vector<engine::Cell> moves;
  for (int move = 0; move < 6; ++move) {
    const auto pace = move % 2 == 0 ? level::Pace::Answer : level::Pace::Autoplay;
    moves.push_back(level::ComputerTurn(state, random, pace).cell);
  }
  level::LendSearch(nullptr);
  return {moves, random.state};
}

TEST(LentSearchTest, PlaysTheMovesOfTheSearchHereAndCarriesTheRandomSourceOn) {
  level::UseSearch({.maxNodes = 3000}, {.maxNodes = 1000}, {});
  const auto here = SearchedGame(nullptr, engine::SeededLcg24(4321));
  lentCalls = 0;
  EXPECT_EQ(SearchedGame(&SearchOnCopies, engine::SeededLcg24(4321)), here);
  EXPECT_EQ(lentCalls, 6);
  EXPECT_EQ(SearchedGame(&Decline, engine::SeededLcg24(4321)), here) << "declined: searched here";
  const auto text = SearchedGame(nullptr, engine::SeededSplitMix(4321));
  EXPECT_EQ(SearchedGame(&SearchOnCopies, engine::SeededSplitMix(4321)), text);
}

}  // namespace
