/*
 * Checks what CursorInput does to the graphics screen and to the pointer's visibility while it
 * waits. Input hooks look at the screen or the show counter at the moment of a read, which is the
 * only view into the blocking call, and the same hooks deliver the input that ends it. Afterwards
 * the screen is compared with a copy taken before the call, or the logged pointer services with an
 * expected sequence.
 */
#include "cursor_input_call.h"

using namespace gomoku::KURS;

namespace kurs_test {
namespace {

using namespace gomoku::KURS;

// A background with every colour on it, so a pixel put back wrong shows.
void PaintBackground() {
  // Neighbouring pixels differ by 1 across and by 3 down, so a background put back one pixel off
  // in either direction is noticed too.
  for (int y = 0; y < screenHeight_px; ++y)
    for (int x = 0; x < screenWidth_px; ++x) SetPixel(x, y, (x + 3 * y) % colourCount);
}

struct BarCase {
  const char* what;
  int16_t cursorPos1;
  int16_t cursorPos2;
  int16_t cursorHeight;
  int16_t cursorColour;
  int16_t options;
  // The box the bar must fill, edges included, and its colour.
  int left, top, right, bottom, colour;
};

// The boxes are worked out by hand rather than through CursorPixel, so an error there cannot hide.
// Row 3, column 5, height 4 gives x from 8 * 5 - 8 = 32 to 39 and y from 14 * 3 - 1 = 41 up to 38.
// Colour -18 becomes 18 modulo 16 = 2.
const BarCase barCases[] = {
    {"the main loop's 12-row bar around its anchor", 100, 200, 12, 7, mainLoopOptions, 97, 195, 104,
     206, 7},
    {"a full-height bar in the bottom-left corner, colour -18", 3, 473, 14, -18, AcceptKey, 0, 466,
     7, 479, 2},
    {"a one-row bar in colour 23", 320, 100, 1, 23, AcceptKey, 317, 106, 324, 106, 7},
    {"cell placement, row 3 column 5, height 4", 3, 5, 4, 12, AcceptKey | CellPlacement, 32, 38, 39,
     41, 12},
    {"cell placement, row 34 column 80, height 14", 34, 80, 14, 15, AcceptKey | CellPlacement, 632,
     462, 639, 475, 15},
};

// Takes the screen by value, so the caller's background stays unchanged for the later comparisons.
std::vector<uint8_t> WithBar(std::vector<uint8_t> screen, const BarCase& c) {
  for (int y = c.top; y <= c.bottom; ++y)
    for (int x = c.left; x <= c.right; ++x)
      screen[static_cast<size_t>(y * screenWidth_px + x)] = static_cast<uint8_t>(c.colour);
  return screen;
}

TEST_F(CursorInputTest, BlinksTheBarOnePhasePerRejectedPollAndEndsWithTheBackgroundBack) {
  for (const auto& c : barCases) {
    // Polls 1 and 5 are accepted while the bar is painted, poll 4 while the background shows, so
    // the final restoring is tested from both phases.
    for (int acceptingPoll : {1, 4, 5}) {
      HeadlessReset();
      SetGraphicsScreen();
      PaintBackground();
      const auto background = Screen();
      const auto painted = WithBar(background, c);
      std::vector<char> seen;  // B bar painted, - background, ? anything else
      auto polls = std::make_shared<int>(0);
      // Each poll makes one console read here, as the key is a single non-zero byte. The hook
      // records the screen first and then pushes the key, which that same read picks up, so the
      // number of entries equals acceptingPoll.
      HeadlessSetInputHook([&, polls](InputRead read) {
        if (read != InputRead::ConsoleInput) return;
        const auto now = Screen();
        seen.push_back(now == painted ? 'B' : now == background ? '-' : '?');
        if (++*polls == acceptingPoll) HeadlessPushKey("7");
      });
      CursorCall call{.cursorPos1 = c.cursorPos1,
                      .cursorPos2 = c.cursorPos2,
                      .cursorHeight = c.cursorHeight,
                      .options = c.options,
                      .cursorColour = c.cursorColour};
      call.Run();
      // The hook holds references to locals of this loop pass, so it must be gone before they are.
      HeadlessSetInputHook({});
      const std::string expected = std::string("B-B-B").substr(0, acceptingPoll);
      EXPECT_EQ(std::string(seen.begin(), seen.end()), expected)
          << c.what << ", accepted at poll " << acceptingPoll;
      EXPECT_TRUE(Screen() == background) << c.what << ", accepted at poll " << acceptingPoll;
      EXPECT_EQ(call.keyText, "7") << c.what;
    }
  }
}

// Anchor x 638 puts columns 635 to 642 partly past the right edge, and cell (0, 0) lies wholly
// above and left of the screen. The extreme values also exercise the coordinate arithmetic beyond
// 16 bits.
TEST_F(CursorInputTest, LeavesTheScreenAsItWasWhenTheBarLiesPartlyOrWhollyOffIt) {
  const struct {
    int16_t cursorPos1, cursorPos2, options;
  } cases[] = {
      {638, 10, AcceptKey},
      {2, -3, AcceptKey},
      {-32768, -32768, AcceptKey},
      {32767, 32767, AcceptKey},
      {0, 0, AcceptKey | CellPlacement},
      {32767, -32768, AcceptKey | CellPlacement},
  };
  for (const auto& c : cases) {
    HeadlessReset();
    SetGraphicsScreen();
    PaintBackground();
    const auto background = Screen();
    // Accepting at the fourth read lets the bar be painted and taken away twice before the call
    // ends.
    AtRead(InputRead::ConsoleInput, 4, [] { HeadlessPushKey("7"); });
    CursorCall call{.cursorPos1 = c.cursorPos1,
                    .cursorPos2 = c.cursorPos2,
                    .cursorHeight = 14,
                    .options = c.options};
    call.Run();
    EXPECT_EQ(call.keyText, "7") << c.cursorPos1 << ", " << c.cursorPos2;
    EXPECT_TRUE(Screen() == background) << c.cursorPos1 << ", " << c.cursorPos2;
  }
}

// AcceptLeftUp alone makes the effective height 0 despite the 12 passed in. The button is held
// until the third pointer read, so the screen is examined over several polls.
TEST_F(CursorInputTest, DrawsNothingWhenNoKeyIsAskedFor) {
  PaintBackground();
  const auto background = Screen();
  bool changed = false;
  auto polls = std::make_shared<int>(0);
  HeadlessSetInputHook([&, polls](InputRead read) {
    if (read != InputRead::PointerState) return;
    changed = changed || Screen() != background;
    if (++*polls == 3) HeadlessSetButtons(0);
  });
  HeadlessSetButtons(1);
  CursorCall call{.cursorHeight = 12, .options = AcceptLeftUp, .buttons = 1};
  call.Run();
  EXPECT_FALSE(changed);
  EXPECT_EQ(call.buttons, 0);
}

// Three shows open a call that asks for pointer events. On the graphics screen a hide and a show
// then enclose the saving of the background, even without a bar. A bar costs one more hide at the
// end, before its last restoring; the final hide belongs to CursorInput itself.
TEST_F(CursorInputTest, ShowsAndHidesThePointerInItsOrderAndNumber) {
  // S show, H hide, P a poll of the pointer.
  const struct {
    const char* what;
    bool graphicsScreen;
    int16_t cursorHeight;
    int16_t options;
    const char* sequence;
  } cases[] = {
      {"graphics with a bar", true, 12, mainLoopOptions, "SSSHSPPPHH"},
      {"graphics without a bar", true, 0, mainLoopOptions, "SSSHSPPPH"},
      {"graphics with keys only", true, 12, AcceptKey, "PPP"},
      {"text screen", false, 3, mainLoopOptions, "SSSPPPH"},
      {"text screen with keys only", false, 3, AcceptKey, "PPP"},
  };
  for (const auto& c : cases) {
    HeadlessReset();
    if (c.graphicsScreen) SetGraphicsScreen();
    HeadlessClearInterruptLog();
    bool visibleAtEveryPoll = true;
    auto polls = std::make_shared<int>(0);
    HeadlessSetInputHook([&, polls](InputRead read) {
      if (read == InputRead::PointerState)
        visibleAtEveryPoll = visibleAtEveryPoll && HeadlessPointerShowCounter() == 0;
      if (read == InputRead::ConsoleInput && ++*polls == 3) HeadlessPushKey("k");
    });
    CursorCall call{.cursorHeight = c.cursorHeight,
                    .options = c.options,
                    .page = c.graphicsScreen ? graphicsPage : textPage};
    call.Run();
    HeadlessSetInputHook({});
    std::string sequence;
    // Services 1, 2 and 3 index S, H and P; service 0 or one above 3 becomes a question mark and
    // fails the comparison.
    for (const auto& logged : CallsOf(0x33))
      sequence += logged.in.ax <= 3 ? "?SHP"[logged.in.ax] : '?';
    EXPECT_EQ(sequence, c.sequence) << c.what;
    // Keys-only calls are left out because they neither show nor hide the pointer, so its
    // visibility is whatever it was before.
    if (c.options != AcceptKey) {
      EXPECT_TRUE(visibleAtEveryPoll) << c.what;
      EXPECT_LT(HeadlessPointerShowCounter(), 0) << c.what;
    }
  }
}

}  // namespace
}  // namespace kurs_test
