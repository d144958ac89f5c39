/*
 * Checks how a terminal's background is judged light or dark, from a variable's text or from a
 * colour the terminal reports, and which terminal types are asked for that colour at all. Each
 * test is a table or list run through one loop, and a failure prints the entry at fault.
 */
#include "text/terminal/background_shade.h"

#include <gtest/gtest.h>

using namespace gomoku::text;

namespace {

// The last field decides, and only after a semicolon: "15;0" is dark by its 0, while "15" alone,
// an empty last field or "15x" is unknown, as is an unset value.
TEST(BackgroundShadeTest, ColorFgBgIsLightWhenItsLastFieldIsWhiteOrBrightWhite) {
  const struct {
    const char* value;
    BackgroundShade shade;
  } cases[] = {
      {"0;15", BackgroundShade::Light},        {"0;7", BackgroundShade::Light},
      {"0;default;15", BackgroundShade::Light}, {"15;0", BackgroundShade::Dark},
      {"7;8", BackgroundShade::Dark},          {"default;default", BackgroundShade::Unknown},
      {"15", BackgroundShade::Unknown},        {"", BackgroundShade::Unknown},
      {"0;15x", BackgroundShade::Unknown},     {"0;", BackgroundShade::Unknown},
      {nullptr, BackgroundShade::Unknown},
  };
  for (const auto& c : cases) EXPECT_EQ(ShadeOfColorFgBg(c.value), c.shade) << (c.value ? c.value : "unset");
}

// The channels are linearised before they are weighed. Grey 0xBCBC is 0.737 of full scale but
// about 0.503 in light, and 0xBBBB about 0.497; a plain average would make 0x8080 light.
TEST(BackgroundShadeTest, AColourIsLightWhenItsRelativeLuminanceIsAboveOneHalf) {
  const struct {
    ReportedColour colour;
    BackgroundShade shade;
    const char* name;
  } cases[] = {
      {{65535, 65535, 65535}, BackgroundShade::Light, "white"},
      {{0, 0, 0}, BackgroundShade::Dark, "black"},
      {{0xBCBC, 0xBCBC, 0xBCBC}, BackgroundShade::Light, "the lightest grey just above one half"},
      {{0xBBBB, 0xBBBB, 0xBBBB}, BackgroundShade::Dark, "the darkest grey just below"},
      {{0x8080, 0x8080, 0x8080}, BackgroundShade::Dark, "middle grey, dark in light"},
      {{65535, 65535, 0}, BackgroundShade::Light, "yellow"},
      {{0, 0, 65535}, BackgroundShade::Dark, "blue"},
      {{0xFDFD, 0xF6F6, 0xE3E3}, BackgroundShade::Light, "a cream"},
      // Red weighs three times what blue does: amber is 0.63 and sky blue
      // 0.49, the other way round with the two weights swapped.
      {{0xFFFF, 0xC8C8, 0}, BackgroundShade::Light, "amber, #FFC800"},
      {{0, 0xC8C8, 0xFFFF}, BackgroundShade::Dark, "sky blue, #00C8FF"},
  };
  for (const auto& c : cases) EXPECT_EQ(ShadeOfColour(c.colour), c.shade) << c.name;
}

// A multiplexer's type is in both groups, and "screen.xterm-256color" counts as one despite the
// xterm in it. A null or empty type belongs to neither.
TEST(BackgroundShadeTest, OnlyTheFamiliesThatAnswerAreAsked) {
  for (const char* type : {"xterm", "xterm-256color", "xterm-kitty", "vte-256color", "gnome-256color",
                           "rxvt-unicode-256color", "foot", "alacritty", "kitty", "tmux", "tmux-256color",
                           "screen", "screen-256color", "screen.xterm-256color"})
    EXPECT_TRUE(TypeAnswersBackgroundQuery(type)) << type;
  for (const char* type : {"linux", "st-256color", "vt220", "putty", "dumb", ""})
    EXPECT_FALSE(TypeAnswersBackgroundQuery(type)) << type;
  EXPECT_FALSE(TypeAnswersBackgroundQuery(nullptr));
  for (const char* type : {"tmux", "tmux-256color", "screen", "screen.xterm-256color"})
    EXPECT_TRUE(TypeIsMultiplexer(type)) << type;
  for (const char* type : {"xterm-256color", "rxvt-unicode-256color", "linux", ""})
    EXPECT_FALSE(TypeIsMultiplexer(type)) << type;
  EXPECT_FALSE(TypeIsMultiplexer(nullptr));
}

}  // namespace
