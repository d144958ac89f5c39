// The graphics screen, keyboard and clock services that the graphics edition
// and its input modules rely on: a 640 x 480 screen of colours 0 to 15 with a
// text layer of 8 x 16 cells (rows 1-30, columns 1-80) in code page 437.
// Texts are byte strings in code page 437. The backend (SDL window, page
// canvas or headless) is the one the program names.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace gomoku::platform {

inline constexpr int screenWidth_px = 640;
inline constexpr int screenHeight_px = 480;
inline constexpr int textRows = 30;
inline constexpr int textColumns = 80;
inline constexpr int glyphWidth_px = 8;
inline constexpr int glyphHeight_px = 16;
inline constexpr int colourCount = 16;
// The modes that video service 0Fh reports.
inline constexpr uint8_t textVideoMode = 0x03;
inline constexpr uint8_t graphicsVideoMode = 0x12;

// SetTextPosition's row or column when it keeps its current value.
inline constexpr int keepPosition = 0;

// What a backend with a window names it, given before SetGraphicsScreen
// opens it; without it the program's own name.
void SetWindowTitle(std::string_view title);
// 640 x 480, 16 colours, every pixel 0, the standard palette.
void SetGraphicsScreen();
// Back to the 80 x 25 colour text screen.
void SetTextScreen();
// The whole screen colour 0; the print position goes to row 1, column 1.
void ClearScreen();
void SetTextColour(int colour);
void SetTextPosition(int row, int column);
// Each character replaces its whole cell: the glyph in the text colour on
// colour 0. Ending the line moves to column 1 of the next row.
void PrintText(std::string_view text, bool endLine);
// Prints spaces up to the column, ending the line first when already past it.
void TabToColumn(int column);

void DrawLine(int x1, int y1, int x2, int y2, int colour);
void DrawFilledBox(int x1, int y1, int x2, int y2, int colour);
// A one-pixel outline; aspect is y radius over x radius.
void DrawCircle(int x, int y, int radius, int colour, float aspect = 1.0f);
int ReadPixel(int x, int y);
void SetPixel(int x, int y, int colour);

// value is 0xRRGGBB (0 black); everything in that colour shows it at once.
void SetPaletteEntry(int colour, uint32_t value);
void RestoreDefaultPalette();

// "" when no key waits, one character, or two (0, then the scan code).
std::string ReadKeyNoWait();
// Returns after that many seconds or at the first key press.
void WaitSecondsOrKey(double seconds);
// Time of day in seconds, resolution 0.01 s or finer.
float SecondsSinceMidnight();
// For loops that wait on the clock: presents the picture if it changed and
// sleeps `seconds` on a clock that never jumps back (NaN and negative
// sleeps end at once). With endOnInput it ends as soon as a key waits or a
// pointer button has changed, and says so by returning true.
bool SleepSeconds(double seconds, bool endOnInput = false);

[[noreturn]] void EndProgram();

// What the player would hear from a screen reader as the picture changes,
// and which screen is up, for a backend that can tell them (the page: its
// live region and its key buttons).
enum class ScreenUp : uint8_t { Board = 0, Prompt = 1, Boss = 2, Credits = 3 };
// ASCII text, said once.
void Announce(std::string_view text);
void AnnounceScreen(ScreenUp screen);

// The decimal form of a 16-bit integer: a leading space when not negative,
// a minus sign otherwise.
std::string DecimalText(int16_t value);

}  // namespace gomoku::platform
