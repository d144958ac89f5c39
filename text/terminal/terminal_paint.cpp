#include <curses.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>

#include "console_grid.h"
#include "terminal_backend.h"

namespace gomoku::text {

namespace {

// Text-mode colour numbers (blue 1, red 4) against curses' (red 1, blue 4).
constexpr short cursesOfTextColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                         COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
constexpr int textColourCount = 16;
constexpr int brightColours = 8;
// Light red: the winning five's colour, and the title's.
constexpr int8_t lightRed = 12;
// What the PC's console starts with: light grey on black.
constexpr int8_t lightGrey = 7;

enum class ColourDepth : uint8_t { None, Eight, Sixteen };
ColourDepth colourDepth = ColourDepth::None;
// On a light terminal the screen's black is painted under every cell:
// the colours are meant for it.
bool blackBackground = false;

struct FrameGlyph {
  uint8_t code;      // code page 437
  wchar_t unicode;   // the same box piece in Unicode
  char lineDrawing;  // curses' alternate character set letter
};

constexpr FrameGlyph frameGlyphs[] = {
    {0xDA, L'\u250C', 'l'}, {0xC4, L'\u2500', 'q'}, {0xC2, L'\u252C', 'w'}, {0xBF, L'\u2510', 'k'},
    {0xC3, L'\u251C', 't'}, {0xC5, L'\u253C', 'n'}, {0xB4, L'\u2524', 'u'}, {0xC0, L'\u2514', 'm'},
    {0xC1, L'\u2534', 'v'}, {0xD9, L'\u2518', 'j'},
};

const FrameGlyph* FrameGlyphOf(uint8_t code) {
  for (const FrameGlyph& glyph : frameGlyphs) {
    if (glyph.code == code) return &glyph;
  }
  return nullptr;
}

struct CursesColour {
  attr_t attributes;
  short pair;
};

// Pair n + 1 draws text colour n; pair 0 is the terminal's own colours, or
// the console's own on black. With eight colours the bright half is the
// dark half in bold. Without colour the bright ones are bold too, and the
// winning five's colour (the title's too) is also underlined, so that it
// stands out from the other stones.
CursesColour CursesColourOf(int8_t colour) {
  if (colour == startupColour) {
    return blackBackground ? CursesColourOf(lightGrey) : CursesColour{A_NORMAL, 0};
  }
  const attr_t bold =
      colourDepth != ColourDepth::Sixteen && colour >= brightColours ? A_BOLD : A_NORMAL;
  if (colourDepth == ColourDepth::None) {
    return CursesColour{colour == lightRed ? bold | A_UNDERLINE : bold, 0};
  }
  return CursesColour{bold, static_cast<short>(colour + 1)};
}

void PaintCell(int column, int row, ScreenCell cell, FrameGlyphs glyphs, attr_t marks) {
  CursesColour colour = CursesColourOf(cell.colour);
  colour.attributes |= marks;
  const FrameGlyph* frame = FrameGlyphOf(cell.code);
  if (frame != nullptr && glyphs == FrameGlyphs::LineDrawing) {
    mvaddch(row - 1, column - 1,
            NCURSES_ACS(frame->lineDrawing) | colour.attributes | COLOR_PAIR(colour.pair));
    return;
  }
  wchar_t text[2] = {L'?', L'\0'};
  if (frame != nullptr) {
    text[0] = frame->unicode;
  } else if (cell.code >= 0x20 && cell.code < 0x7F) {
    text[0] = static_cast<wchar_t>(cell.code);
  }
  cchar_t character;
  setcchar(&character, text, colour.attributes, colour.pair, nullptr);
  mvadd_wch(row - 1, column - 1, &character);
}

}  // namespace

// NO_COLOR set to anything but the empty string asks for no colour at all.
bool ColourRefused() {
  const char* refusal = std::getenv("NO_COLOR");
  return refusal != nullptr && refusal[0] != '\0';
}

void PrepareTerminalColours() {
  colourDepth = ColourDepth::None;
  blackBackground = false;
  if (ColourRefused() || !has_colors() || start_color() == ERR) return;
  const bool ownBackground = use_default_colors() == OK;
  if (COLOR_PAIRS <= textColourCount) return;
  // The background stays the terminal's own wherever it can and is dark.
  blackBackground = TerminalBackgroundShade() == BackgroundShade::Light;
  const short background = ownBackground && !blackBackground ? -1 : COLOR_BLACK;
  colourDepth = COLORS >= textColourCount ? ColourDepth::Sixteen : ColourDepth::Eight;
  for (int colour = 0; colour < textColourCount; ++colour) {
    short foreground = cursesOfTextColour[colour % brightColours];
    if (colourDepth == ColourDepth::Sixteen && colour >= brightColours) foreground += brightColours;
    init_pair(static_cast<short>(colour + 1), foreground, background);
  }
}

// Without colour the cursor's cell is also bold and underlined: the stone
// just placed, or the cell the next one goes on, stands out from the board.
// Not in reverse video, which a block cursor on the cell would undo.
void PaintGrid(FrameGlyphs glyphs) {
  // Blank cells look alike in every foreground colour, so only the others
  // are drawn, unless the black under them must be; curses sends the
  // terminal just what changed.
  erase();
  for (int row = 1; row <= consoleRows; ++row) {
    for (int column = 1; column <= consoleColumns; ++column) {
      const ScreenCell cell = CellAt(consoleGrid, column, row);
      if (cell.code != blankCode || blackBackground) PaintCell(column, row, cell, glyphs, A_NORMAL);
    }
  }
  const int cursorColumn =
      consoleGrid.cursorColumn <= consoleColumns ? consoleGrid.cursorColumn : consoleColumns;
  if (colourDepth == ColourDepth::None) {
    PaintCell(cursorColumn, consoleGrid.cursorRow,
              CellAt(consoleGrid, cursorColumn, consoleGrid.cursorRow), glyphs, A_BOLD | A_UNDERLINE);
  }
  move(consoleGrid.cursorRow - 1, cursorColumn - 1);
  refresh();
}

// The longest wording that fits on one line of the terminal as it is; below
// the shortest, its start, which still names the quit key.
void PaintSizeNotice(int columns, int rows) {
  static constexpr const char* wordings[] = {
      "Enlarge the terminal to %d x %d to go on (it is %d x %d); Q quits.",
      "Enlarge the terminal to %d x %d (it is %d x %d); Q quits.",
      "Needs %d x %d, is %d x %d; Q quits.",
      "Needs %d x %d; Q quits.",
  };
  char notice[160] = "Q quits.";
  for (const char* wording : wordings) {
    const int length = std::snprintf(notice, sizeof notice, wording, consoleColumns, consoleRows, columns, rows);
    if (length <= columns) break;
    std::snprintf(notice, sizeof notice, "Q quits.");
  }
  erase();
  mvaddnstr(0, 0, notice, columns);
  refresh();
}

}  // namespace gomoku::text
