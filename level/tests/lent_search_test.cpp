// The search lent elsewhere (the page's worker) against the search here.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "level/computer_player.h"

using namespace gomoku;

namespace {

constexpr engine::SearchLimits answerLimits{.maxNodes = 3000};
constexpr engine::SearchLimits autoplayLimits{.maxNodes = 1000};

// A search lent elsewhere plays as the search here would: the other side
// (here the same process, as the page's worker does) plays ChooseMove on
// copies of the game and of the random source, whose state comes back.
int lentCalls = 0;
// The worker's player lives as long as the page, its table with it.
std::unique_ptr<level::ComputerPlayer> worker;

template <class Random>
engine::Cell ChooseOnCopy(level::ComputerPlayer& other, const engine::GameState& state, void* random, level::Pace pace) {
  Random source;
  std::memcpy(&source, random, sizeof source);
  const engine::GameState copy = state;
  const engine::Cell move = other.ChooseMove(copy, source, pace);
  std::memcpy(random, &source, sizeof source);
  return move;
}

bool SearchOnCopies(const engine::GameState& state, int level, level::Pace pace, level::RandomKind kind, void* random,
                    engine::Cell& move) {
  ++lentCalls;
  if (!worker || worker->Level() != level) {
    worker = std::make_unique<level::ComputerPlayer>(level);
    worker->UseSearch(answerLimits, autoplayLimits, {});
  }
  move = kind == level::RandomKind::Lcg24 ? ChooseOnCopy<engine::Lcg24Random>(*worker, state, random, pace)
                                          : ChooseOnCopy<engine::SplitMixRandom>(*worker, state, random, pace);
  return true;
}

bool Decline(const engine::GameState&, int, level::Pace, level::RandomKind, void*, engine::Cell&) {
  ++lentCalls;
  return false;
}

// The moves, and the random source's state after them.
template <class Random>
std::pair<std::vector<engine::Cell>, uint64_t> SearchedGame(level::LentSearch lent, Random random) {
  worker.reset();
  level::ComputerPlayer player(engine::highestLevel);
  player.UseSearch(answerLimits, autoplayLimits, {});
  player.Lend(lent);
  engine::GameState state = engine::CreateGameState(engine::graphicsEditionRules);
  engine::StartGame(state, 0);
  std::vector<engine::Cell> moves;
  for (int move = 0; move < 6; ++move) {
    const auto pace = move % 2 == 0 ? level::Pace::Answer : level::Pace::Autoplay;
    moves.push_back(player.Turn(state, random, pace).cell);
  }
  return {moves, random.state};
}

TEST(LentSearchTest, PlaysTheMovesOfTheSearchHereAndCarriesTheRandomSourceOn) {
  const auto here = SearchedGame(nullptr, engine::SeededLcg24(4321));
  lentCalls = 0;
  EXPECT_EQ(SearchedGame(&SearchOnCopies, engine::SeededLcg24(4321)), here);
  EXPECT_EQ(lentCalls, 6);
  EXPECT_EQ(SearchedGame(&Decline, engine::SeededLcg24(4321)), here) << "declined: searched here";
  const auto text = SearchedGame(nullptr, engine::SeededSplitMix(4321));
  EXPECT_EQ(SearchedGame(&SearchOnCopies, engine::SeededSplitMix(4321)), text);
}

}  // namespace
