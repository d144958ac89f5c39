// What each level may spend in the editions: the time a move and the time a
// game of autoplay, whatever the search does within them.
#include "level/computer_level.h"

#include <gtest/gtest.h>

using namespace gomoku;

namespace {

// The figures on this project's machines: an answer within a second,
// a whole autoplay game within a minute.
constexpr int64_t answerCeiling_ms = 1000;
constexpr int64_t autoplayGameCeiling_ms = 60000;

class LevelLimitsTest : public ::testing::TestWithParam<int> {};

TEST_P(LevelLimitsTest, AnAnswerKeepsItsLevelsLimitsWithinASecondAndAnAutoplayMoveItsShareOfAMinute) {
  level::ChooseLevel(GetParam());
  const engine::SearchLimits edition = engine::EditionLimits(GetParam());
  const level::Search answer = level::SearchFor(level::Pace::Answer);
  ASSERT_NE(answer.player, nullptr);
  EXPECT_NE(answer.clock.now_ms, nullptr);
  EXPECT_EQ(answer.limits.budget_ms, edition.budget_ms);
  EXPECT_EQ(answer.limits.maxNodes, edition.maxNodes);
  EXPECT_EQ(answer.limits.maxDepth, edition.maxDepth);
  EXPECT_FALSE(answer.limits.exactFive) << "the editions play five or more in a row";
  EXPECT_GT(answer.limits.budget_ms, 0);
  EXPECT_LE(answer.limits.budget_ms, answerCeiling_ms);

  const level::Search autoplay = level::SearchFor(level::Pace::Autoplay);
  EXPECT_EQ(autoplay.player, answer.player) << "one table for the run";
  EXPECT_GT(autoplay.limits.budget_ms, 0);
  EXPECT_LE(autoplay.limits.budget_ms, answer.limits.budget_ms);
  EXPECT_LE(autoplay.limits.budget_ms * engine::boardSize * engine::boardSize, autoplayGameCeiling_ms)
      << "a game of every cell's stone";
  EXPECT_EQ(autoplay.limits.maxNodes, edition.maxNodes);
}

INSTANTIATE_TEST_SUITE_P(EveryLevelAboveZero, LevelLimitsTest, ::testing::Range(1, engine::highestLevel + 1));

}  // namespace
