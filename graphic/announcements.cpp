/*
 * Turns stones and cursor cells into spoken words; between BeginStoneSummary and EndStoneSummary,
 * stones collect in one summary instead.
 */
#include "graphic/announcements.h"

#include "engine/stone_words.h"
#include "graphic/front_end_state.h"
#include "platform/announce.h"

namespace gomoku::graphic {

using namespace engine;

namespace {

bool summing = false;
StoneSummary summary;

}  // namespace

void AnnounceStone(Cell cell) {
  const Side side = OwnerOf(gameState, cell);
  if (summing) {
    summary.Add(side, cell);
  } else {
    platform::Announce(WordsForStone(side, cell).View());
  }
}

void AnnounceCursor(Cell cell) { platform::Announce(WordsForCursor(cell).View()); }

void BeginStoneSummary() { summing = true; }

void EndStoneSummary() {
  // ShowResultMessage calls this whether or not a summary was begun; an empty one stays silent.
  summing = false;
  if (!summary.Empty()) platform::Announce(summary.Take().View());
}

}  // namespace gomoku::graphic
