/*
 * Runs the cursor input call on the text screen and checks three results: the position clamped and
 * written back, the cursor shape chosen from height and options, and the order of interrupts while
 * it waits. The fixture selects the text screen first and empties the interrupt log last, so the
 * log holds only what a test's own call adds. Input is queued beforehand or scheduled for a later
 * read, which is what lets a waiting call end.
 */
#include "cursor_input_call.h"

using namespace gomoku::KURS;

namespace kurs_test {
namespace {

using namespace gomoku::KURS;

class TextScreenCursorInputTest : public CursorInputTest {
 protected:
  void SetUp() override {
    CursorInputTest::SetUp();
    SetTextScreen();
    HeadlessClearInterruptLog();
  }
};

TEST_F(TextScreenCursorInputTest, ClampsThePositionIntoTheScreenAndWritesItBack) {
  const struct {
    int16_t row, column, clampedRow, clampedColumn;
  } cases[] = {
      {0, 0, 1, 1}, {30, 81, 25, 80}, {-5, 40, 1, 40}, {12, 32767, 12, 80}, {25, 1, 25, 1},
  };
  for (const auto& c : cases) {
    HeadlessPushKey("a");
    CursorCall call{
        .cursorPos1 = c.row, .cursorPos2 = c.column, .cursorHeight = 2, .page = textPage};
    call.Run();
    EXPECT_EQ(std::tie(call.cursorPos1, call.cursorPos2),
              std::make_tuple(c.clampedRow, c.clampedColumn))
        << c.row << ", " << c.column;
    // The headless cursor counts from 0 and the call from 1, so row 30 is clamped to 25 and lands
    // on cursor row 24.
    const TextCursor cursor = HeadlessTextCursor();
    EXPECT_EQ(std::tie(cursor.row, cursor.column),
              std::make_tuple(c.clampedRow - 1, c.clampedColumn - 1))
        << c.row << ", " << c.column;
  }
}

TEST_F(TextScreenCursorInputTest, SetsTheCursorShapeFromTheEffectiveHeight) {
  const struct {
    int16_t cursorHeight;
    int16_t options;
    uint16_t shape;
  } cases[] = {
      {0, AcceptKey, 0x2807},
      {3, AcceptKey, 0x0507},
      {1, AcceptExtendedKey, 0x0707},
      {8, AcceptKey, 0x0007},
      {9, AcceptKey, 0xFF07},
      {14, AcceptKey, 0xFA07},
      {3, AcceptLeftDown | AcceptKey, 0x0507},
      // No key asked for: no cursor, whatever height was passed.
      {3, AcceptLeftDown, 0x2807},
      {15, AcceptLeftDown, 0x2807},
  };
  for (const auto& c : cases) {
    HeadlessReset();
    // The arrow key, the letter and the held left button together give every option mix in the
    // table something it accepts, so no case waits forever.
    HeadlessPushKey(ExtendedKey(0x48));
    HeadlessPushKey("a");
    HeadlessSetButtons(1);
    CursorCall call{.cursorPos1 = 5,
                    .cursorPos2 = 6,
                    .cursorHeight = c.cursorHeight,
                    .options = c.options,
                    .page = textPage};
    call.Run();
    EXPECT_EQ(HeadlessTextCursor().shape, c.shape) << "height " << c.cursorHeight;
  }
}

TEST_F(TextScreenCursorInputTest, SetsThePositionOnItsPageBeforeEveryPollWithoutPausing) {
  // The key arrives only at the fourth read, so three polls are rejected first and the expected
  // sequence has four LK pairs.
  AtRead(InputRead::ConsoleInput, 4, [] { HeadlessPushKey("a"); });
  CursorCall call{
      .cursorPos1 = 7, .cursorPos2 = 33, .cursorHeight = 2, .options = AcceptKey, .page = 2};
  call.Run();
  std::string sequence;  // C shape, L position, K key read, other calls left out
  for (const auto& logged : HeadlessInterruptLog()) {
    if (logged.number == 0x10 && logged.in.ax == 0x0100) sequence += 'C';
    if (logged.number == 0x10 && logged.in.ax == 0x0200) {
      sequence += 'L';
      // BH is page 2. DX packs the position counted from 0: row 7 becomes 0x06 and column 33
      // becomes 0x20.
      EXPECT_EQ(logged.in.bx, 0x0200);
      EXPECT_EQ(logged.in.dx, 0x0620);
    }
    if (logged.number == 0x21) sequence += 'K';
  }
  EXPECT_EQ(sequence, "CLKLKLKLK");
  EXPECT_EQ(HeadlessElapsedSeconds(), 0.0);
  EXPECT_EQ(call.keyText, "a");
}

}  // namespace
}  // namespace kurs_test
