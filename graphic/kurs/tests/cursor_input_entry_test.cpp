/*
 * Checks when CursorInput refuses to run, when it returns at once, and which pointer calls it
 * makes for a given option word. The cases run on the headless platform, with input queued
 * beforehand or delivered at a chosen read. The interrupt log and the caller's variables then show
 * how far the call got. Cases in a loop reset the platform first, so no queued key or pointer
 * state passes from one to the next.
 */
#include "cursor_input_call.h"

using namespace gomoku::KURS;

namespace kurs_test {
namespace {

using namespace gomoku::KURS;

struct EntryCase {
  const char* what;
  bool graphicsScreen = true;
  int16_t cursorHeight = 12;
  int16_t options = mainLoopOptions;
  int16_t page = graphicsPage;
  long arrayBytes = 100000;
  long textBytes = 100000;
  // The memory check comes first: a call refused for memory asks nothing.
  bool asksVideoMode = true;
};

// Runs after the graphics screen is set, so it can switch to text where a case wants that. The log
// is cleared after the setup to leave just the call's own interrupts. The key, the movement and
// the pressed button are bait: a poll would consume the key or change the caller's variables.
void Prepare(const EntryCase& c) {
  if (!c.graphicsScreen) SetTextScreen();
  HeadlessSetFreeMemory(c.arrayBytes, c.textBytes);
  HeadlessClearInterruptLog();
  HeadlessPushKey("a");
  HeadlessMovePointer(300, 200);
  HeadlessSetButtons(1);
}

TEST_F(CursorInputTest, RefusesToRunWithoutMemoryOrOnAScreenThatDoesNotFit) {
  const EntryCase cases[] = {
      {.what = "height 15 with AcceptKey", .cursorHeight = 15, .options = AcceptKey},
      {.what = "height 15 with AcceptExtendedKey",
       .cursorHeight = 15,
       .options = AcceptExtendedKey | AcceptLeftDown},
      {.what = "the text screen with a negative page", .graphicsScreen = false},
      {.what = "a graphics screen with page 0", .page = 0},
      {.what = "a graphics screen with page 3", .page = 3},
      {.what = "4095 bytes for arrays", .arrayBytes = 4095, .asksVideoMode = false},
      {.what = "1023 bytes of text space", .textBytes = 1023, .asksVideoMode = false},
  };
  for (const auto& c : cases) {
    HeadlessReset();
    SetGraphicsScreen();
    Prepare(c);
    const auto screenBefore = Screen();
    const int showCounterBefore = HeadlessPointerShowCounter();
    // The starting values differ from the prepared pointer state (300, 200, button 1), and row 0,
    // column 99 lies outside the text screen's range, so a poll or a clamp made before the refusal
    // would show.
    CursorCall call{.cursorPos1 = 0,
                    .cursorPos2 = 99,
                    .cursorHeight = c.cursorHeight,
                    .options = c.options,
                    .buttons = 2,
                    .pointerY = 7,
                    .pointerX = 8,
                    .page = c.page};
    call.Run();
    EXPECT_EQ(call.keyText, FailMarker) << c.what;
    EXPECT_EQ(
        std::tie(call.cursorPos1, call.cursorPos2, call.buttons, call.pointerY, call.pointerX),
        std::make_tuple(0, 99, 2, 7, 8))
        << c.what;
    const auto& log = HeadlessInterruptLog();
    // A refusal for height or screen comes after the video mode query, one interrupt; a refusal
    // for memory comes before it, hence none.
    EXPECT_EQ(log.size(), c.asksVideoMode ? 1u : 0u) << c.what;
    if (c.asksVideoMode && !log.empty()) {
      EXPECT_EQ(std::tie(log[0].number, log[0].in.ax), std::make_tuple(0x10, 0x0F00)) << c.what;
    }
    EXPECT_EQ(HeadlessQueuedKeys(), "a") << c.what;
    EXPECT_EQ(HeadlessPointerShowCounter(), showCounterBefore) << c.what;
    EXPECT_TRUE(Screen() == screenBefore) << c.what;
  }
}

// Each case sits just inside a limit. Height 15 passes with AcceptLeftDown alone because the
// effective height is then 0.
TEST_F(CursorInputTest, RunsAtTheLimitsOfTheChecks) {
  const EntryCase cases[] = {
      {.what = "height 15 when no key is asked for", .cursorHeight = 15, .options = AcceptLeftDown},
      {.what = "height 14", .cursorHeight = 14},
      {.what = "the text screen with page 0", .graphicsScreen = false, .page = 0},
      {.what = "exactly 4096 and 1024 bytes", .arrayBytes = 4096, .textBytes = 1024},
  };
  for (const auto& c : cases) {
    HeadlessReset();
    SetGraphicsScreen();
    Prepare(c);
    CursorCall call{.cursorHeight = c.cursorHeight, .options = c.options, .page = c.page};
    call.Run();
    EXPECT_NE(call.keyText, FailMarker) << c.what;
    // The caller's value starts at 0, so 1 proves that the pointer was polled and not merely that
    // the call avoided the fail marker.
    EXPECT_EQ(call.buttons, 1) << c.what;
  }
}

// UpperCaseKeys and CellPlacement are modifiers, not events. With no event bit set there is
// nothing to wait for, so whatever the first poll finds is returned, even an empty key text.
TEST_F(CursorInputTest, ReturnsAfterOnePollWhenTheWordAsksForNoEvent) {
  const struct {
    const char* what;
    int16_t options;
    const char* queuedKey;
    std::string keyText;
  } cases[] = {
      {"nothing waiting", UpperCaseKeys, "", ""},
      {"a key waiting, upper-cased", UpperCaseKeys, "q", "Q"},
      {"cell placement only", CellPlacement, "", ""},
      {"no bit at all", 0, "x", "x"},
  };
  for (const auto& c : cases) {
    HeadlessReset();
    SetGraphicsScreen();
    HeadlessClearInterruptLog();
    if (*c.queuedKey) HeadlessPushKey(c.queuedKey);
    CursorCall call{.options = c.options};
    call.Run();
    EXPECT_EQ(call.keyText, c.keyText) << c.what;
    // One console request means one poll here, since a second request within a poll follows only a
    // 0 byte. No elapsed time means that no pause was made either.
    EXPECT_EQ(CountOf(0x21, 0x0600), 1) << c.what;
    EXPECT_EQ(HeadlessElapsedSeconds(), 0.0) << c.what;
  }
}

// The click is there from the start and 40Fh asks for it, yet the call must last until the key
// arrives at the third console read, because the missing driver reduces the word to 403h.
TEST_F(CursorInputTest, WithoutThePointerDriverLeavesThePointerVariablesAndDriverAlone) {
  pointerDriverPresent = 0;
  HeadlessClick(320, 100, 1);
  AtRead(InputRead::ConsoleInput, 3, [] { HeadlessPushKey("k"); });
  CursorCall call{.options = mainLoopOptions, .buttons = 5, .pointerY = 6, .pointerX = 7};
  call.Run();
  EXPECT_EQ(call.keyText, "K");
  EXPECT_EQ(std::tie(call.buttons, call.pointerY, call.pointerX), std::make_tuple(5, 6, 7));
  EXPECT_TRUE(CallsOf(0x33).empty());
}

TEST_F(CursorInputTest, KeepsThePointerDriverQuietWhenNoPointerEventIsAskedFor) {
  HeadlessMovePointer(50, 60);
  HeadlessPushKey("k");
  CursorCall call{.options = AcceptKey | CellPlacement};
  call.Run();
  const auto pointerCalls = CallsOf(0x33);
  // The single call is the poll's state query, service 3; no show or hide is made. The position is
  // still read and turned into cells: 50 / 8 + 1 = 7 and 60 / 14 + 1 = 5.
  ASSERT_EQ(pointerCalls.size(), 1u);
  EXPECT_EQ(pointerCalls[0].in.ax, 3);
  EXPECT_EQ(std::tie(call.pointerX, call.pointerY), std::make_tuple(7, 5));
}

}  // namespace
}  // namespace kurs_test
