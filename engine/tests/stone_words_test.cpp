/*
 * Pins the exact wording made for a stone, a hint, a take-back and a run of autoplayed stones by
 * comparing each text's View() with a literal.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/stone_words.h"

using namespace gomoku::engine;

namespace {

TEST(StoneWords, NameTheSideAndTheCellAsTheTextEditionLabelsIt) {
  struct Case {
    Side side;
    Cell cell;
    const char* words;
  };
  // Columns become letters counted from A without skipping I, so 10 is J and 19 is S, while rows
  // stay numbers. {1, 19} giving A19 would show the two swapped.
  for (const Case& c : {Case{Side::One, {10, 10}, "Cross J10"}, Case{Side::Two, {11, 11}, "Ring K11"},
                        Case{Side::One, {1, 1}, "Cross A1"}, Case{Side::Two, {19, 19}, "Ring S19"},
                        Case{Side::Two, {1, 19}, "Ring A19"}}) {
    EXPECT_EQ(WordsForStone(c.side, c.cell).View(), c.words);
  }
}

TEST(StoneSummary, SaysHowManyStonesAndTheLastThenStartsAgain) {
  StoneSummary summary;
  EXPECT_TRUE(summary.Empty());
  summary.Add(Side::One, {10, 10});
  EXPECT_EQ(summary.Take().View(), "Autoplay placed 1 stone, the last Cross J10.");
  EXPECT_TRUE(summary.Empty());
  // Stone 360, the last of 361, is even and so Side One's, hence Cross.
  for (int stone = 0; stone < 361; ++stone) summary.Add(stone % 2 == 0 ? Side::One : Side::Two, {19, 19});
  EXPECT_EQ(summary.Take().View(), "Autoplay placed 361 stones, the last Cross S19.");
}

TEST(StoneWords, SayWhatATakeBackLiftedLastFirst) {
  const PlayedStone ring{{11, 11}, Side::Two, {false, 0}, PlacedBy::Computer};
  const PlayedStone cross{{10, 10}, Side::One, {false, 0}, PlacedBy::Player};
  EXPECT_EQ(WordsForTakenBack(TakenBack{2, {ring, cross}}).View(), "Taken back: Ring K11, Cross J10.");
  // With a count of 1 the empty second slot must not reach the words.
  EXPECT_EQ(WordsForTakenBack(TakenBack{1, {cross, {}}}).View(), "Taken back: Cross J10.");
  EXPECT_EQ(WordsForHint({1, 19}).View(), "Hint A19");
}

}  // namespace
