/*
 * Drives the emulated interrupt services through CallInterrupt and checks the registers they hand
 * back, together with the state that the Headless functions expose. Each test sets up input such
 * as keys, pointer moves or buttons, makes one or more calls, and compares the answer. The key
 * queue, pointer, clock, screen mode and call log are shared by the whole process, so the fixture
 * resets them before each test. Within a test the order of calls matters, because reading a key or
 * a button change uses it up.
 */
#include <gtest/gtest.h>

#include "platform/headless.h"
#include "platform/interrupts.h"
#include "platform/screen.h"

using namespace gomoku::platform;

namespace {

// Registers not passed are zero, flags included, so a flag found in the result was set by the
// service. For most services here the high byte of ax selects the function; interrupt 33h takes
// its number from the whole of ax.
Registers Call(int number, uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
  Registers in{};
  in.ax = ax, in.bx = bx, in.cx = cx, in.dx = dx;
  Registers out{};
  CallInterrupt(number, in, out);
  return out;
}

// The zero flag works in reverse: set means nothing was read. A character of value 0 is therefore
// still told apart from no character.
bool CharacterWaiting(const Registers& out) { return !(out.flags & zeroFlag); }

class Interrupts : public ::testing::Test {
 protected:
  void SetUp() override { HeadlessReset(); }
};

TEST_F(Interrupts, TheVideoModeIsThreeOnTheTextScreenAndTwelveHexOnTheGraphicsScreen) {
  EXPECT_EQ(Call(0x10, 0x0F00).ax & 0xFF, 0x03);
  SetGraphicsScreen();
  EXPECT_EQ(Call(0x10, 0x0F00).ax & 0xFF, 0x12);
  SetTextScreen();
  EXPECT_EQ(Call(0x10, 0x0F00).ax & 0xFF, 0x03);
}

TEST_F(Interrupts, TheTextCursorKeepsTheShapeAndPositionLastSet) {
  Call(0x10, 0x0100, 0, 0x2807);
  // Row and column travel in one register, row in the high byte: (24 << 8) | 79 is the last cell
  // of an 80 x 25 screen counted from zero. The page is the high byte of bx, so 0x0100 further
  // down means page 1.
  Call(0x10, 0x0200, 0x0000, 0, (24 << 8) | 79);
  TextCursor cursor = HeadlessTextCursor();
  EXPECT_EQ(cursor.shape, 0x2807);
  EXPECT_EQ(cursor.page, 0);
  EXPECT_EQ(cursor.row, 24);
  EXPECT_EQ(cursor.column, 79);
  Call(0x10, 0x0100, 0, 0x0507);
  Call(0x10, 0x0200, 0x0100, 0, (3 << 8) | 7);
  cursor = HeadlessTextCursor();
  EXPECT_EQ(cursor.shape, 0x0507);
  EXPECT_EQ(cursor.page, 1);
  EXPECT_EQ(cursor.row, 3);
  EXPECT_EQ(cursor.column, 7);
}

TEST_F(Interrupts, TheSystemWaitLastsCxDxMicrosecondsOfVirtualTime) {
  const struct {
    uint16_t cx, dx;
    // cx is the high half of a 32-bit count: 0x0001:0x86A0 is 65536 + 34464 = 100000 microseconds,
    // or 0.1 s, and 0x000F:0x4240 is 1000000.
    double seconds;
  } cases[] = {{0, 0, 0.0}, {0x0001, 0x86A0, 0.1}, {0x000F, 0x4240, 1.0}};
  for (const auto& c : cases) {
    // The virtual clock runs on from case to case, so only the difference is compared.
    const double before = HeadlessElapsedSeconds();
    const Registers out = Call(0x15, 0x8600, 0, c.cx, c.dx);
    EXPECT_NEAR(HeadlessElapsedSeconds() - before, c.seconds, 1e-9) << c.cx << ":" << c.dx;
    EXPECT_FALSE(out.flags & carryFlag);
  }
}

TEST_F(Interrupts, TheShiftFlagsCarryScrollLockInBitFour) {
  EXPECT_EQ(Call(0x16, 0x0200).ax & 0xFF, 0);
  HeadlessSetScrollLock(true);
  // The whole low byte is compared, so another shift flag set by mistake would fail too.
  EXPECT_EQ(Call(0x16, 0x0200).ax & 0xFF, scrollLockFlag);
  HeadlessSetScrollLock(false);
  EXPECT_EQ(Call(0x16, 0x0200).ax & 0xFF, 0);
}

TEST_F(Interrupts, ConsoleInputSetsTheZeroFlagWhenNoCharacterWaits) {
  // 0xFF in dl asks for input; with another value this function writes dl as a character.
  Registers out = Call(0x21, 0x0600, 0, 0, 0xFF);
  EXPECT_FALSE(CharacterWaiting(out));
  HeadlessPushKey("q");
  out = Call(0x21, 0x0600, 0, 0, 0xFF);
  EXPECT_TRUE(CharacterWaiting(out));
  EXPECT_EQ(out.ax & 0xFF, 'q');
  EXPECT_FALSE(CharacterWaiting(Call(0x21, 0x0600, 0, 0, 0xFF))) << "the key was taken";
}

TEST_F(Interrupts, AKeyWithoutACharacterGivesZeroFirstAndItsScanCodeAtTheNextCall) {
  HeadlessPushKey(ExtendedKey(72));
  Registers first = Call(0x21, 0x0600, 0, 0, 0xFF);
  EXPECT_TRUE(CharacterWaiting(first));
  EXPECT_EQ(first.ax & 0xFF, 0);
  // The second byte of the same key. A reader that stops after the zero would later take this 72
  // for the letter H.
  Registers second = Call(0x21, 0x0600, 0, 0, 0xFF);
  EXPECT_EQ(second.ax & 0xFF, 72);
  EXPECT_FALSE(CharacterWaiting(Call(0x21, 0x0600, 0, 0, 0xFF)));
}

TEST_F(Interrupts, KeysComeFromOneQueueWhoeverReadsThem) {
  HeadlessTypeText("ab");
  HeadlessPushKey(ExtendedKey(80));
  EXPECT_EQ(ReadKeyNoWait(), "a");
  EXPECT_EQ(Call(0x21, 0x0600, 0, 0, 0xFF).ax & 0xFF, 'b');
  // ReadKeyNoWait takes both bytes of an extended key in one call, where the interrupt needs two.
  EXPECT_EQ(ReadKeyNoWait(), ExtendedKey(80));
  EXPECT_EQ(ReadKeyNoWait(), "");
  EXPECT_FALSE(CharacterWaiting(Call(0x21, 0x0600, 0, 0, 0xFF)));
}

TEST_F(Interrupts, AFullKeyBufferDropsWholeKeysNeverHalfAnExtendedOne) {
  for (int i = 0; i < 63; ++i) HeadlessPushKey("x");
  HeadlessPushKey(ExtendedKey(72));  // two bytes do not fit in the one left
  HeadlessPushKey("y");
  HeadlessPushKey("z");  // the buffer is full now
  const std::string queued = HeadlessQueuedKeys();
  // The dropped arrow key would have made 63 + 2 = 65 bytes. A lone zero left in the queue would
  // make a reader take the next key for a scan code, so the key goes in whole or not at all, and
  // the shorter y still fits after it.
  EXPECT_EQ(queued, std::string(63, 'x') + "y");
  for (int i = 0; i < 63; ++i) ReadKeyNoWait();
  EXPECT_EQ(ReadKeyNoWait(), "y");
  EXPECT_EQ(ReadKeyNoWait(), "");
}

TEST_F(Interrupts, ThePointerShowCounterIsVisibleAtZeroAndNeverAboveIt) {
  // Service 1 shows and 2 hides. Surplus shows are not stored, so one hide after three shows
  // already gives -1, while three hides need three shows to get back to 0.
  const struct {
    uint16_t service;
    int counter;
  } steps[] = {{1, 0}, {1, 0}, {1, 0}, {2, -1}, {2, -2}, {2, -3}, {1, -2}, {1, -1}, {1, 0}, {1, 0}, {2, -1}};
  EXPECT_EQ(HeadlessPointerShowCounter(), -1);
  for (const auto& step : steps) {
    Call(0x33, step.service);
    EXPECT_EQ(HeadlessPointerShowCounter(), step.counter);
  }
}

TEST_F(Interrupts, ThePointerIsReportedInScreenPixelsOnTheGraphicsScreen) {
  SetGraphicsScreen();
  HeadlessMovePointer(639, 349);
  Registers out = Call(0x33, 3);
  EXPECT_EQ(out.bx, 0);
  EXPECT_EQ(out.cx, 639);
  EXPECT_EQ(out.dx, 349);
  // Positions outside the picture are clamped to its edges, here to column 0 and row 479.
  HeadlessMovePointer(-5, 900);
  out = Call(0x33, 3);
  EXPECT_EQ(out.cx, 0);
  EXPECT_EQ(out.dx, 479);
}

TEST_F(Interrupts, ThePointerIsReportedInEightUnitsPerCellOnTheTextScreen) {
  // A text cell is 8 x 16 pixels but counts 8 units each way. Point (15, 31) lies in column 1, row
  // 1, giving 8 and 8; (639, 399) lies in column 79, row 24, giving 632 and 192. Row 479 is below
  // the text picture and is held at row 24.
  const struct {
    int x, y;
    uint16_t cx, dx;
  } cases[] = {{0, 0, 0, 0}, {639, 399, 632, 192}, {15, 31, 8, 8}, {639, 479, 632, 192}};
  for (const auto& c : cases) {
    HeadlessMovePointer(c.x, c.y);
    const Registers out = Call(0x33, 3);
    EXPECT_EQ(out.cx, c.cx) << c.x << "," << c.y;
    EXPECT_EQ(out.dx, c.dx) << c.x << "," << c.y;
  }
}

TEST_F(Interrupts, AClickBetweenTwoReadsIsReportedDownOnceThenUp) {
  SetGraphicsScreen();
  HeadlessClick(46, 46, 1);
  Registers out = Call(0x33, 3);
  EXPECT_EQ(out.bx, 1);
  EXPECT_EQ(out.cx, 46);
  EXPECT_EQ(out.dx, 46);
  EXPECT_EQ(Call(0x33, 3).bx, 0);
  EXPECT_EQ(Call(0x33, 3).bx, 0);
}

TEST_F(Interrupts, AHeldButtonStaysDownAndAQuickReleaseAndPressIsNotLost) {
  SetGraphicsScreen();
  HeadlessSetButtons(2);
  EXPECT_EQ(Call(0x33, 3).bx, 2);
  EXPECT_EQ(Call(0x33, 3).bx, 2);
  HeadlessSetButtons(0);
  HeadlessSetButtons(2);  // up and down again between two reads
  // Button changes wait their turn and each read takes one, so the release shows up before the new
  // press.
  EXPECT_EQ(Call(0x33, 3).bx, 0);
  EXPECT_EQ(Call(0x33, 3).bx, 2);
  HeadlessSetButtons(3);
  EXPECT_EQ(Call(0x33, 3).bx, 3);
  HeadlessSetButtons(0);
  EXPECT_EQ(Call(0x33, 3).bx, 0);
}

TEST_F(Interrupts, TheLogHoldsEveryCallWithItsRegisters) {
  HeadlessPushKey("x");
  Call(0x21, 0x0600, 0, 0, 0xFF);
  Call(0x33, 2);
  const auto& log = HeadlessInterruptLog();
  // ASSERT stops the test here on a wrong size, since the lines below index both entries.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].number, 0x21);
  EXPECT_EQ(log[0].in.dx, 0xFF);
  EXPECT_EQ(log[0].out.ax & 0xFF, 'x');
  EXPECT_EQ(log[1].number, 0x33);
  EXPECT_EQ(log[1].in.ax, 2);
  HeadlessClearInterruptLog();
  EXPECT_TRUE(HeadlessInterruptLog().empty());
}

TEST_F(Interrupts, TheInRecordMayAlsoBeTheOutRecord) {
  HeadlessPushKey("k");
  Registers r{};
  r.ax = 0x0600;
  r.dx = 0x00FF;
  // With one record for both, a service that cleared its output before reading its input would
  // lose the function number in ax and the 0xFF in dx.
  CallInterrupt(0x21, r, r);
  EXPECT_EQ(r.ax & 0xFF, 'k');
  EXPECT_TRUE(CharacterWaiting(r));
}

TEST_F(Interrupts, ServicesNotProvidedSetTheCarryFlagAndChangeNothing) {
  const struct {
    int number;
    uint16_t ax;
  } cases[] = {{0x10, 0x0000}, {0x15, 0x8700}, {0x16, 0x0000}, {0x21, 0x4C00}, {0x33, 0x0004}, {0x13, 0x0000}};
  for (const auto& c : cases) {
    // The marker in bx shows that a refused call hands the registers back as they came.
    const Registers out = Call(c.number, c.ax, 0x1234);
    EXPECT_TRUE(out.flags & carryFlag) << c.number << " " << c.ax;
    EXPECT_EQ(out.ax, c.ax);
    EXPECT_EQ(out.bx, 0x1234);
  }
  EXPECT_EQ(HeadlessVideoMode(), 0x03);
}

TEST_F(Interrupts, TheFreeMemoryMeasuresAreReplaceable) {
  EXPECT_GE(FreeArrayBytes(), 4096);
  EXPECT_GE(FreeTextBytes(), 1024);
  // One below each of the limits checked above, the values a caller needs to test its low-memory
  // path.
  HeadlessSetFreeMemory(4095, 1023);
  EXPECT_EQ(FreeArrayBytes(), 4095);
  EXPECT_EQ(FreeTextBytes(), 1023);
  HeadlessReset();
  EXPECT_GE(FreeArrayBytes(), 4096);
}

}  // namespace
