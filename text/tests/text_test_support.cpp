/*
 * Reads the in-memory console back for the tests and sets up positions for them. The readers go
 * through CellAt, with ScreenPositionOf turning board cells into console positions, so they see
 * what was drawn and not the game state. ShowStone and FillBoard change the game itself: the first
 * also draws, the second does not.
 */
#include "text_test_support.h"

#include <algorithm>

using namespace gomoku::text;

namespace {

struct BoxPiece {
  uint8_t code;
  const char* utf8;
};

// Each of these pieces is one code on the console but three bytes in UTF-8.
constexpr BoxPiece boxPieces[] = {
    {0xDA, "┌"}, {0xC4, "─"}, {0xC2, "┬"}, {0xBF, "┐"}, {0xC3, "├"},
    {0xC5, "┼"}, {0xB4, "┤"}, {0xC0, "└"}, {0xC1, "┴"}, {0xD9, "┘"},
};

}  // namespace

std::string ScreenLine(int row) {
  std::string line;
  // This is a length in bytes, not a column: the four columns of "19 ┌" make 6 bytes.
  int lastNonBlank = 0;
  for (int column = 1; column <= consoleColumns; ++column) {
    const uint8_t code = CellAt(ConsoleScreen(), column, row).code;
    const auto* piece = std::find_if(std::begin(boxPieces), std::end(boxPieces),
                                     [&](const BoxPiece& box) { return box.code == code; });
    if (piece != std::end(boxPieces)) {
      line += piece->utf8;
    } else {
      line += static_cast<char>(code);
    }
    if (code != blankCode) lastNonBlank = static_cast<int>(line.size());
  }
  line.resize(static_cast<std::size_t>(lastNonBlank));
  return line;
}

std::string ScreenText(int column, int row, int length) {
  std::string text;
  for (int offset = 0; offset < length; ++offset) {
    text += static_cast<char>(CellAt(ConsoleScreen(), column + offset, row).code);
  }
  return text;
}

int ColourAt(int column, int row) { return CellAt(ConsoleScreen(), column, row).colour; }

char SymbolOnCell(Cell cell) {
  const ScreenPosition position = ScreenPositionOf(cell);
  return static_cast<char>(CellAt(ConsoleScreen(), position.column, position.row).code);
}

int ColourOnCell(Cell cell) {
  const ScreenPosition position = ScreenPositionOf(cell);
  return ColourAt(position.column, position.row);
}

// Just the board cells are examined, so the 0 in the row label 10 is not counted.
int StonesShown() {
  int stones = 0;
  for (int16_t column = 1; column <= boardSize; ++column) {
    for (int16_t row = 1; row <= boardSize; ++row) {
      const char symbol = SymbolOnCell(Cell{column, row});
      if (symbol == 'X' || symbol == '0') ++stones;
    }
  }
  return stones;
}

void TextEditionTest::ShowStone(Side side, Cell cell) {
  // Setting the turn first lets a test place several stones of one side in succession.
  GiveTurnTo(edition().state, side);
  PlaceAndShowStone(edition(), cell.column, cell.row);
}

void TextEditionTest::FillBoard(Side (*sideOf)(Cell), std::initializer_list<Cell> leftEmpty,
                                Side sideToMove) {
  GameState& state = edition().state;
  StartGame(state, textEditionAggression);
  for (int16_t column = 1; column <= boardSize; ++column) {
    for (int16_t row = 1; row <= boardSize; ++row) {
      const Cell cell{column, row};
      if (std::find(leftEmpty.begin(), leftEmpty.end(), cell) != leftEmpty.end()) continue;
      // PlaceStone is given no side; it plays for the one whose turn it is.
      GiveTurnTo(state, sideOf(cell));
      PlaceStone(state, column, row);
    }
  }
  GiveTurnTo(state, sideToMove);
}
