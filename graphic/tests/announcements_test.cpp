/*
 * Checks what is announced, and which screen is reported, while the whole program runs against a
 * scripted player. Each test resets the edition, scripts the keys and runs until the program waits
 * with no input left. Facts that later input would wipe out, such as the board at the prompt, are
 * captured by an observer that is called at input reads.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/stone_words.h"
#include "graphic/front_end_state.h"
#include "platform/headless.h"
#include "program_harness.h"

using namespace gomoku::engine;
using namespace gomoku::graphic;
using namespace gomoku::platform;

namespace {

TEST(Announcements, SayEachStoneWithItsSideAndCellAsItIsPlaced) {
  ResetEdition();
  ScriptPlayer({Keys("\r")});
  ASSERT_EQ(RunProgram().ending, Ending::WaitingForInput);
  ASSERT_EQ(HeadlessAnnouncements().size(), 2u);
  // The cursor starts on column 10, row 10, and J is the tenth letter.
  EXPECT_EQ(HeadlessAnnouncements()[0], "Cross J10");
  const Cell reply{cursorColumn, cursorRow};  // the cursor stands on the program's stone
  EXPECT_EQ(HeadlessAnnouncements()[1], std::string(WordsForStone(Side::Two, reply).View()));
  EXPECT_EQ(HeadlessScreenUp(), ScreenUp::Board);
}

TEST(Announcements, SayAutoplayInOneLineBeforeItsResultAndThePrompt) {
  ResetEdition();
  int stonesAtPrompt = -1;
  std::vector<std::string> saidAtPrompt;
  ObserveInput([&](InputRead) {
    // The negative start value makes this a one-time capture. The later "y" clears the board, so
    // the stones have to be counted while the prompt is up.
    if (stonesAtPrompt < 0 && HeadlessScreenUp() == ScreenUp::Prompt) {
      stonesAtPrompt = StonesOnBoard();
      saidAtPrompt = HeadlessAnnouncements();
    }
  });
  ScriptPlayer({Keys("a"), Keys("y")});
  ASSERT_EQ(RunProgram().ending, Ending::WaitingForInput);
  ASSERT_EQ(saidAtPrompt.size(), 3u);
  // A search limited to position 0 tests for a prefix; the last stone's cell is left open because
  // it varies with the game.
  EXPECT_EQ(saidAtPrompt[0].rfind("Autoplay placed " + std::to_string(stonesAtPrompt) + " stones, the last ", 0), 0u)
      << saidAtPrompt[0];
  EXPECT_EQ(saidAtPrompt[1], "I won!");
  EXPECT_EQ(saidAtPrompt[2], "New game? (Y/n)");
  EXPECT_EQ(HeadlessAnnouncements().back(), "A new game.");
  EXPECT_EQ(HeadlessScreenUp(), ScreenUp::Board);
}

TEST(Announcements, SayTheBossScreenAndTheGameComingBack) {
  ResetEdition();
  ScreenUp onBossScreen = ScreenUp::Board;
  ObserveInput([&](InputRead where) {
    // A black palette entry 15 marks the boss screen. It must be sampled during the wait, as the
    // game is back by the time the run ends.
    if (where == InputRead::ReadKeyNoWait && HeadlessPaletteEntry(15) == 0) onBossScreen = HeadlessScreenUp();
  });
  ScriptPlayer({Keys("b"), BossKeys("\r")});
  ASSERT_EQ(RunProgram().ending, Ending::WaitingForInput);
  EXPECT_EQ(onBossScreen, ScreenUp::Boss);
  EXPECT_EQ(HeadlessScreenUp(), ScreenUp::Board);
  EXPECT_EQ(HeadlessAnnouncements(),
            (std::vector<std::string>{"The boss screen: Enter brings the game back, Escape ends the program.",
                                      "The game again."}));
}

}  // namespace
