// What each level may spend in the editions: the time a move and the time a
// game of autoplay, whatever the search does within them; and the name the
// record gives the computer.
#include "level/computer_player.h"

#include <gtest/gtest.h>

using namespace gomoku;

namespace {

// The editions' own figures: an answer within a second,
// a whole autoplay game within a minute.
constexpr int64_t answerCeiling_ms = 1000;
constexpr int64_t autoplayGameCeiling_ms = 60000;

class LevelLimitsTest : public ::testing::TestWithParam<int> {};

TEST_P(LevelLimitsTest, AnAnswerKeepsItsLevelsLimitsWithinASecondAndAnAutoplayMoveItsShareOfAMinute) {
  const level::ComputerPlayer computer(GetParam());
  const engine::SearchLimits edition = engine::EditionLimits(GetParam());
  const level::Search answer = computer.SearchFor(level::Pace::Answer);
  EXPECT_NE(answer.clock.now_ms, nullptr);
  EXPECT_EQ(answer.limits.budget_ms, edition.budget_ms);
  EXPECT_EQ(answer.limits.maxNodes, edition.maxNodes);
  EXPECT_EQ(answer.limits.maxDepth, edition.maxDepth);
  EXPECT_FALSE(answer.limits.exactFive) << "the editions play five or more in a row";
  EXPECT_GT(answer.limits.budget_ms, 0);
  EXPECT_LE(answer.limits.budget_ms, answerCeiling_ms);

  const level::Search autoplay = computer.SearchFor(level::Pace::Autoplay);
  EXPECT_GT(autoplay.limits.budget_ms, 0);
  EXPECT_LE(autoplay.limits.budget_ms, answer.limits.budget_ms);
  EXPECT_LE(autoplay.limits.budget_ms * engine::boardSize * engine::boardSize, autoplayGameCeiling_ms)
      << "a game of every cell's stone";
  EXPECT_EQ(autoplay.limits.maxNodes, edition.maxNodes);
}

INSTANTIATE_TEST_SUITE_P(EveryLevelAboveZero, LevelLimitsTest, ::testing::Range(1, engine::highestLevel + 1));

TEST(ComputerPlayerName, IsTheProgramsWithTheLevelAboveZero) {
  EXPECT_EQ(level::ComputerPlayer().Name("gomoku-text"), "gomoku-text");
  EXPECT_EQ(level::ComputerPlayer(0).Name("gomoku"), "gomoku");
  EXPECT_EQ(level::ComputerPlayer(1).Name("gomoku"), "gomoku level 1");
  EXPECT_EQ(level::ComputerPlayer(engine::highestLevel).Name("gomoku-text"),
            "gomoku-text level " + std::to_string(engine::highestLevel));
}

}  // namespace
