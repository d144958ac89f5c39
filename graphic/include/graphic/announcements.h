// What the graphics edition tells a screen reader (platform/announce.h):
// each stone with its side and cell, or a run of autoplay in one summary
// said before the game's result.
#pragma once

#include "engine/game_state.h"

namespace gomoku::graphic {

// The stone just placed on the cell, its side read from the board.
void AnnounceStone(engine::Cell cell);
// Stones from here on are counted, not said, until the summary.
void BeginStoneSummary();
// Says the summary of the counted stones, if any, and says stones again.
void EndStoneSummary();
// Where a page's aiming tap has put its own cursor.
void AnnounceCursor(engine::Cell cell);

}  // namespace gomoku::graphic
