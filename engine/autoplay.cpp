/*
 * Plays fixed-seed games under both rule sets in turn and folds their move hashes into one number.
 */
#include "engine/autoplay.h"

namespace GOMOKU_ENGINE_NAMESPACE {

uint64_t AutoplaySignature(int games) {
  uint64_t signature = 0;
  GameState graphics = CreateGameState(graphicsEditionRules);
  GameState text = CreateGameState(textEditionRules);
  Lcg24Random graphicsRandom = SeededLcg24(43200.0);
  SplitMixRandom textRandom = SeededSplitMix(20261222);
  for (int game = 0; game < games; ++game) {
    const AutoplayOutcome a = PlayAutoplayGame(graphics, graphicsRandom, game % 16);
    const AutoplayOutcome b = PlayAutoplayGame(text, textRandom, 4);
    // Multiplying first makes the order of games count; overflow simply wraps, as the type is
    // unsigned.
    signature = signature * 31 + a.movesHash;
    signature = signature * 31 + b.movesHash;
  }
  return signature;
}

}  // namespace GOMOKU_ENGINE_NAMESPACE
