#include <gtest/gtest.h>

#include "text/cursor_moves.h"

TEST(CursorMoves, Placeholder) { EXPECT_EQ(MovedCursor('L', Cell{1, 5}), (Cell{19, 5})); }
