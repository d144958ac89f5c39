// The side panel: every text with its place and colour, in drawing order.
// Texts are code page 437 bytes.
#pragma once

#include <cstdint>
#include <string_view>

#include "graphic/colours.h"

namespace gomoku::graphic {

struct PanelText {
  int16_t row;
  int16_t column;
  int16_t colour;
  std::string_view text;
};

// The command letters are written a second time over their own places so
// that only they stand out; the three keypad rows draw the keypad.
inline constexpr PanelText panelTexts[] = {
    {1, 49, colourLightRed, "V U D E R - G O M O K U"},
    {24, 55, colourLightRed, "Program : Player"},
    {3, 49, colourLightGrey, "<Q>uit     (Exit the program)"},
    {4, 49, colourLightGrey, "<A>utoplay (Program plays alone)"},
    {5, 49, colourLightGrey, "<B>oss     (Chief goes)"},
    {3, 50, colourYellow, "Q"},
    {4, 50, colourWhite, "A"},
    {5, 50, colourWhite, "B"},
    {7, 49, colourLightGrey, "Press"},
    {7, 55, colourWhite, "<Enter> or <Space>"},
    {8, 49, colourLightGrey, "to make your move."},
    {11, 49, colourLightGrey, "Use the keypad keys to"},
    {12, 49, colourLightGrey, "move the cursor:"},
    {14, 55, colourWhite, "Home  \x18  PgUp"},
    {16, 55, colourWhite, "\x1B\xC4         \xC4\x1A"},
    {18, 55, colourWhite, "End   \x19  PgDn"},
    {20, 45, colourLightGrey, "Pressing of a button equivalent:"},
    {21, 45, colourLightGrey, " left - <Enter>, right - <B>"},
};

// Rows 24 and 25 carry the messages and the prompt; the panel erases them
// up to these columns, short of "Program : Player" and the score.
inline constexpr int16_t messageRow = 24;
inline constexpr int16_t promptRow = 25;
inline constexpr int16_t messageRowErasedColumns = 50;
inline constexpr int16_t promptRowErasedColumns = 75;

// The score stands under "Program : Player" with the colons lined up.
inline constexpr int16_t scoreRow = 25;
inline constexpr int16_t programWinsColumn = 57;
inline constexpr int16_t scoreColonColumn = 63;
inline constexpr int16_t humanWinsColumn = 66;

}  // namespace gomoku::graphic
