// The fast move choice against the plain scan: the draws read out of turn,
// the candidate cells found eight rows at a time, and the chosen cell and
// the source's state afterwards, on positions of play and on arbitrary tables.
#include <gtest/gtest.h>

#include <vector>

#include "engine/autoplay.h"
#include "engine/move_choice.h"
#include "engine_test_support.h"

using namespace gomoku::engine;

namespace {

template <class Random>
void ExpectDrawsAheadMatchTheSequence(Random random) {
  const int bits = UnitBitsOf(random);
  Random stepped = random;
  for (int ahead = 0; ahead < lookAheadLimit; ++ahead) {
    const uint64_t unitBits = UnitBitsAhead(random, ahead);
    Random below = stepped;
    ASSERT_EQ(NextBelow(below, 4), static_cast<int>(unitBits >> (bits - 2))) << "draw " << ahead;
    ASSERT_EQ(NextUnit(stepped), static_cast<double>(unitBits) / static_cast<double>(uint64_t{1} << bits))
        << "draw " << ahead;
  }
  for (const int skipped : {0, 1, 2, 57, lookAheadLimit}) {
    Random skipping = random;
    Random drawing = random;
    SkipDraws(skipping, skipped);
    for (int k = 0; k < skipped; ++k) NextUnit(drawing);
    EXPECT_EQ(NextUnit(skipping), NextUnit(drawing)) << skipped << " draws skipped";
  }
}

// Positions met in play: program moves mixed with random human stones,
// every aggression, both sides to move.
std::vector<GameState> PositionsOfPlay(const EditionRules& rules, int games) {
  std::vector<GameState> positions;
  GameState state = CreateGameState(rules);
  Lcg24Random program = SeededLcg24(777.0);
  SplitMixRandom chooser = SeededSplitMix(41);
  for (int game = 0; game < games; ++game) {
    StartGame(state, game % 16);
    while (!IsGameOver(state)) {
      positions.push_back(state);
      if (NextBelow(chooser, 3) == 0) {
        const auto column = static_cast<int16_t>(1 + NextBelow(chooser, boardSize));
        const auto row = static_cast<int16_t>(1 + NextBelow(chooser, boardSize));
        if (state.board[column][row] == Side::None) PlaceStone(state, column, row);
      } else {
        const Cell cell = ChooseMoveByScan(state, program);
        PlaceStone(state, cell.column, cell.row);
      }
    }
  }
  return positions;
}

// Tables no game reaches: scores anywhere in 16 bits or in a narrow band about 0
// (many near-ties), boards from nearly empty to nearly full, any aggression.
std::vector<GameState> ArbitraryPositions(const EditionRules& rules, int count) {
  std::vector<GameState> positions;
  SplitMixRandom random = SeededSplitMix(2026);
  const int aggressions[] = {0, 4, 15, -16, -300, 1000, 32751, 32752, -32768};
  for (int i = 0; i < count; ++i) {
    GameState state = NewGame(rules, aggressions[i % 9]);
    const Side mover = playingSides[i % 2];
    GiveTurnTo(state, mover);
    const int occupiedIn64 = NextBelow(random, 64);
    const bool wide = i % 3 == 0;
    for (int column = 1; column <= boardSize; ++column) {
      for (int row = 1; row <= boardSize; ++row) {
        if (NextBelow(random, 64) < occupiedIn64) state.board[column][row] = mover;
        for (const Side side : playingSides) {
          Score(state, column, row, side) =
              static_cast<int16_t>(wide ? static_cast<int>(NextWord(random)) : NextBelow(random, 24) - 12);
        }
      }
    }
    if (i % 5 == 0) state.board[centreColumn][centreRow] = Side::None;
    positions.push_back(state);
  }
  return positions;
}

// A cell exactly 4 below the best whose own score is negative: -1 * 20 / 16
// truncates to -1 where a shift would floor it to -2.
GameState NegativeOwnScoreOnTheMargin() {
  GameState state = NewGame(graphicsEditionRules, 4);
  Score(state, 3, 3, Side::Two) = 20;  // base 20
  Score(state, 5, 5, Side::One) = -1;
  Score(state, 5, 5, Side::Two) = 17;  // base -1 + 17 = 16
  return state;
}

void ExpectSameCandidates(const GameState& state) {
  MoveCandidates fast;
  MoveCandidates plain;
  FindMoveCandidates(state, fast);
  FindMoveCandidatesPlain(state, plain);
  ASSERT_EQ(fast.emptyCells, plain.emptyCells);
  ASSERT_EQ(fast.count, plain.count);
  for (int i = 0; i < plain.count; ++i) {
    ASSERT_EQ(fast.cells[i].cell, plain.cells[i].cell) << "candidate " << i;
    ASSERT_EQ(fast.cells[i].drawIndex, plain.cells[i].drawIndex) << "candidate " << i;
    ASSERT_EQ(fast.cells[i].base, plain.cells[i].base) << "candidate " << i;
  }
}

template <class Random>
void ExpectSameChoice(const GameState& state, Random seed) {
  Random fast = seed;
  Random plain = seed;
  ASSERT_EQ(ChooseMoveLookingAhead(state, fast), ChooseMoveByScan(state, plain));
  ASSERT_EQ(NextUnit(fast), NextUnit(plain)) << "the sources part after the choice";
}

std::vector<GameState> AllPositions() {
  std::vector<GameState> positions{NegativeOwnScoreOnTheMargin()};
  for (const EditionRules& rules : {graphicsEditionRules, textEditionRules}) {
    for (const auto& set : {PositionsOfPlay(rules, 40), ArbitraryPositions(rules, 600)}) {
      positions.insert(positions.end(), set.begin(), set.end());
    }
  }
  return positions;
}

}  // namespace

TEST(LookAhead, EachGeneratorGivesItsLaterDrawsAndSkipsThem) {
  for (const uint32_t seed : {0u, 1u, lcg24Mask, 4320000u}) ExpectDrawsAheadMatchTheSequence(Lcg24Random{seed});
  for (const uint64_t seed : {0ull, 20261222ull, ~0ull}) ExpectDrawsAheadMatchTheSequence(SplitMixRandom{seed});
}

// Exact halves of 4r are one draw in 2^22 for the 24-bit generator, so random play never checks them.
TEST(LookAhead, ScaledRealValueOfBitsRoundsLikeTheRealValue) {
  const int32_t bases[] = {0, 10, 11, -7, 29375};
  const uint64_t units24[] = {0, 1, 0x1FFFFF, 0x200000, 0x200001, 0x600000, 0xA00000, 0xE00000,
                              0xE00001, 0xFFFFFF, 0x400000, 0x3FFFFF};
  for (const int32_t base : bases) {
    for (const uint64_t unit : units24) {
      EXPECT_EQ(ScaledRealValueOfBits(base, unit, 24), ScaledRealValue(base, static_cast<double>(unit) / 0x1p24))
          << base << " + 4 * " << unit << " / 2^24";
      const uint64_t unit53 = unit << 29;
      EXPECT_EQ(ScaledRealValueOfBits(base, unit53, 53), ScaledRealValue(base, static_cast<double>(unit53) / 0x1p53))
          << base << " + 4 * " << unit53 << " / 2^53";
    }
  }
  EXPECT_EQ(ScaledRealValueOfBits(10, 0x200000, 24), 10);
  EXPECT_EQ(ScaledRealValueOfBits(11, 0x200000, 24), 12);
}

TEST(LookAhead, FindsTheSameCandidatesAsThePlainLoop) {
  for (const GameState& state : AllPositions()) {
    ExpectSameCandidates(state);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

TEST(LookAhead, ChoosesTheCellOfThePlainScanAndLeavesTheSourceAsItWould) {
  int position = 0;
  for (const GameState& state : AllPositions()) {
    const auto n = static_cast<uint32_t>(position++);
    ExpectSameChoice(state, Lcg24Random{(n * 2654435761u) & lcg24Mask});
    ExpectSameChoice(state, SplitMixRandom{n * 0x9E3779B97F4A7C15ull});
    if (::testing::Test::HasFatalFailure()) return;
  }
}
