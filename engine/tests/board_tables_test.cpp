#include <gtest/gtest.h>

#include "engine/game_state.h"

TEST(StartGame, LeavesAnEmptyBoardWithAllSegmentsOpen) {
  GameState state = CreateGameState(graphicsEditionRules);
  StartGame(state, 0);
  EXPECT_EQ(state.openSegments, 2040);
  EXPECT_FALSE(IsGameOver(state));
}
