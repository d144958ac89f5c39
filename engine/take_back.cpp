/*
 * Lifts the newest stone, or a player's stone together with the computer's answer to it, and
 * returns them newest first.
 */
#include "engine/take_back.h"

namespace GOMOKU_ENGINE_NAMESPACE {

TakenBack TakeBackMove(GameState& state, PlayedStones& played) {
  TakenBack taken{};
  const auto lift = [&] {
    const PlayedStone stone = played.stones[--played.count];
    LiftStone(state, stone.cell.column, stone.cell.row, stone.before);
    taken.stones[taken.count++] = stone;
  };
  if (played.count == 0) return taken;
  // Decided before any lift, since each one lowers count: Player then Computer lifts two, a lone
  // Computer stone one.
  const bool answer = played.stones[played.count - 1].by == PlacedBy::Computer && played.count >= 2 &&
                      played.stones[played.count - 2].by == PlacedBy::Player;
  lift();
  if (answer) lift();
  return taken;
}

}  // namespace GOMOKU_ENGINE_NAMESPACE
