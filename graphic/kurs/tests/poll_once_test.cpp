/*
 * Drives the cursor input call through single and repeated polls and checks which key, button or
 * pointer change ends it. Inputs are set before the call or changed at a chosen read, and the
 * interrupt log or the simulated clock then shows how many polls it took. Tests that loop over
 * cases reset the headless machine for each one, so the screen and pointer have to be set up again
 * after the reset.
 */
#include "cursor_input_call.h"

using namespace gomoku::KURS;

namespace kurs_test {
namespace {

using namespace gomoku::KURS;

TEST_F(CursorInputTest, ReadsTheScanCodeOfAnExtendedKeyAtOnce) {
  HeadlessPushKey(ExtendedKey(0x48));
  CursorCall call{.options = AcceptExtendedKey};
  call.Run();
  EXPECT_EQ(call.keyText, std::string("\0\x48", 2));
  const auto consoleCalls = CallsOf(0x21);
  // One extended key takes two console reads: the first yields the zero byte, the second the scan
  // code.
  ASSERT_EQ(consoleCalls.size(), 2u);
  for (const auto& logged : consoleCalls) {
    EXPECT_EQ(logged.in.ax, 0x0600);
    EXPECT_EQ(logged.in.dx, 0x00FF);
  }
  const auto& log = HeadlessInterruptLog();
  // The two reads must be neighbours in the log. An interrupt between them would mean the scan
  // code was left for a later step. The size check above guarantees that a first read is found.
  const auto first =
      std::find_if(log.begin(), log.end(), [](const InterruptCall& c) { return c.number == 0x21; });
  ASSERT_NE(first + 1, log.end());
  EXPECT_EQ((first + 1)->number, 0x21);
}

TEST_F(CursorInputTest, GoesOnWaitingPastAnExtendedKeyWhenOnlyPlainKeysAreAsked) {
  HeadlessPushKey(ExtendedKey(0x50));
  HeadlessPushKey("a");
  CursorCall call{.options = AcceptKey};
  call.Run();
  EXPECT_EQ(call.keyText, "a");
  // Two reads use up the rejected arrow key, zero byte and scan code, and the third gets the
  // letter. The rejected poll also costs the pause checked below.
  EXPECT_EQ(CountOf(0x21, 0x0600), 3);
  EXPECT_GE(HeadlessElapsedSeconds(), 0.1);
}

TEST_F(CursorInputTest, TranslatesKeysWhileScrollLockIsOn) {
  HeadlessSetScrollLock(true);
  HeadlessPushKey("q");
  CursorCall call{.options = mainLoopOptions};
  call.Run();
  EXPECT_EQ(call.keyText, "\xA9");
}

TEST_F(CursorInputTest, ReturnsThePointerInCellsUnderCellPlacement) {
  // Graphics cells are 8 x 14 pixels and count from 1: x 639 gives 639 / 8 + 1 = 80 and y 349
  // gives 349 / 14 + 1 = 25. On the text screen y is first halved to driver units, so 384 becomes
  // 192 and then 192 / 8 + 1 = 25.
  const struct {
    const char* what;
    bool graphicsScreen;
    int x_px, y_px;
    int16_t column, row;
  } cases[] = {
      {"graphics top-left pixel", true, 0, 0, 1, 1},
      {"graphics pixel (639, 349)", true, 639, 349, 80, 25},
      {"graphics pixel (8, 14) starts cell 2, 2", true, 8, 14, 2, 2},
      {"graphics pixel (7, 13) is still cell 1, 1", true, 7, 13, 1, 1},
      // The text screen's driver counts 8 units per 8 x 16 pixel cell.
      {"text pixel (632, 384), driver position (632, 192)", false, 632, 384, 80, 25},
      {"text pixel (7, 16), driver position (0, 8)", false, 7, 16, 1, 2},
  };
  for (const auto& c : cases) {
    HeadlessReset();
    // Text cases select no screen themselves and run on the one the reset leaves.
    if (c.graphicsScreen) SetGraphicsScreen();
    HeadlessMovePointer(c.x_px, c.y_px);
    CursorCall call{.cursorPos1 = 1,
                    .cursorPos2 = 1,
                    .options = CellPlacement,
                    .page = c.graphicsScreen ? graphicsPage : textPage};
    call.Run();
    EXPECT_EQ(std::tie(call.pointerX, call.pointerY), std::make_tuple(c.column, c.row)) << c.what;
  }
}

TEST_F(CursorInputTest, ReturnsThePointerInDriverUnitsWithoutCellPlacement) {
  HeadlessMovePointer(333, 222);
  HeadlessSetButtons(2);
  CursorCall call{.options = AcceptRightDown};
  call.Run();
  EXPECT_EQ(std::tie(call.buttons, call.pointerX, call.pointerY), std::make_tuple(2, 333, 222));
}

TEST_F(CursorInputTest, AcceptsALeftChangeAgainstTheButtonsPassedIn) {
  // Only the left button's bit is compared with the baseline. In the last case the right button is
  // down from the start, 2 against 0, yet the call waits until 3 adds the left button.
  const struct {
    int16_t baseline;
    int buttonsAtFirstPolls;
    int buttonsFromPollThree;
  } cases[] = {
      {1, 1, 0},
      {0, 0, 1},
      {0, 2, 3},
  };
  for (const auto& c : cases) {
    HeadlessReset();
    SetGraphicsScreen();
    HeadlessSetButtons(c.buttonsAtFirstPolls);
    AtRead(InputRead::PointerState, 3, [&] { HeadlessSetButtons(c.buttonsFromPollThree); });
    HeadlessClearInterruptLog();
    CursorCall call{.cursorHeight = 0, .options = AcceptLeftChange, .buttons = c.baseline};
    call.Run();
    EXPECT_EQ(call.buttons, c.buttonsFromPollThree) << "baseline " << c.baseline;
    // The buttons change at the third read, so two polls are rejected and the third is accepted.
    EXPECT_EQ(CountOf(0x33, 3), 3) << "baseline " << c.baseline;
  }
}

TEST_F(CursorInputTest, AcceptsAPointerMoveAgainstThePositionPassedIn) {
  // The comparison is with the position passed in, not with the one at the call's first poll. A
  // pointer at 200 against a passed 100 ends the call at once, while an equal position waits for
  // the move to 201 at poll three.
  const struct {
    const char* what;
    int16_t passedX, passedY;
    long expectedPolls;
  } cases[] = {
      {"the pointer had moved before the call", 100, 100, 1},
      {"the pointer is where the caller saw it", 200, 150, 3},
  };
  for (const auto& c : cases) {
    HeadlessReset();
    SetGraphicsScreen();
    HeadlessMovePointer(200, 150);
    AtRead(InputRead::PointerState, 3, [] { HeadlessMovePointer(201, 150); });
    // Clearing the log here keeps pointer calls made during setup out of the poll count.
    HeadlessClearInterruptLog();
    CursorCall call{.cursorHeight = 0,
                    .options = AcceptPointerMove,
                    .pointerY = c.passedY,
                    .pointerX = c.passedX};
    call.Run();
    EXPECT_EQ(CountOf(0x33, 3), c.expectedPolls) << c.what;
  }
}

TEST_F(CursorInputTest, PacesRejectedPollsByATenthOfASecondOnGraphicsOnly) {
  for (bool graphicsScreen : {true, false}) {
    HeadlessReset();
    if (!graphicsScreen)
      SetTextScreen();
    else
      SetGraphicsScreen();
    // The key comes at read 11, so ten polls are rejected. On graphics that takes about 10 x 0.1 =
    // 1 second, and on text no simulated time passes.
    AtRead(InputRead::ConsoleInput, 11, [] { HeadlessPushKey("a"); });
    CursorCall call{.options = AcceptKey, .page = graphicsScreen ? graphicsPage : textPage};
    call.Run();
    const double elapsed = HeadlessElapsedSeconds();
    if (graphicsScreen) {
      EXPECT_GE(elapsed, 10 * 0.1 - 0.01);
      EXPECT_LT(elapsed, 10 * 0.12);
    } else {
      EXPECT_EQ(elapsed, 0.0);
    }
  }
}

}  // namespace
}  // namespace kurs_test
