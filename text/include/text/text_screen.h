// Everything the text edition shows on its 80 x 25 screen: the labelled board
// frame, the title and menu, the last-move line, the message line, stones and
// the winning row. Screen positions are (column, row), row 1 at the top.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/game_state.h"

namespace gomoku::text {

static_assert(engine::boardSize == 19,
              "boardSize: the screen map has columns A to S and puts the title, menu and message lines "
              "beside and below a 19 x 19 frame");

inline constexpr int normalColour = 15;
inline constexpr int labelColour = 14;
inline constexpr int frameColour = 7;
inline constexpr int titleColour = 12;

// One entry per side, read with the side; the None entry is never shown.
template <class T>
struct SideTable {
  T entries[engine::sideSlots];
  constexpr const T& operator[](engine::Side side) const { return entries[engine::SideIndex(side)]; }
};

inline constexpr SideTable<char> sideSymbol{{' ', 'X', '0'}};
inline constexpr SideTable<int> sideColour{{0, 11, 10}};
inline constexpr SideTable<char> highlightSymbol{{' ', 'X', '0'}};
inline constexpr SideTable<int> highlightColour{{0, 12, 12}};

// Code page 437 box pieces: left end, line, cell inside, line, right end.
using FramePieces = uint8_t[5];
inline constexpr FramePieces topPieces = {0xDA, 0xC4, 0xC2, 0xC4, 0xBF};
inline constexpr FramePieces middlePieces = {0xC3, 0xC4, 0xC5, 0xC4, 0xB4};
inline constexpr FramePieces bottomPieces = {0xC0, 0xC4, 0xC1, 0xC4, 0xD9};

inline constexpr std::string_view titleText = "V U D E R - G O M O K U";
inline constexpr std::string_view menuItems[] = {"Newgame ", "Quit ", "Autoplay "};

struct ScreenPosition {
  int column;
  int row;
};

inline constexpr ScreenPosition titlePosition{49, 1};
inline constexpr ScreenPosition menuPosition{49, 3};
inline constexpr ScreenPosition lastMovePosition{49, 9};
inline constexpr ScreenPosition messagePosition{1, 23};

constexpr ScreenPosition ScreenPositionOf(engine::Cell cell) {
  return ScreenPosition{2 * cell.column + 2, engine::boardSize + 2 - cell.row};
}

void DrawLetterLine();
void DrawFrameRow(int number, const FramePieces& pieces);
// Screen rows 1 to 21; leaves normalColour set and touches nothing from
// column 44 on.
void DrawBoardFrame();
void MoveCursorToCell(int column, int row);
void ShowLastMove(engine::Side side, int column, int row);
void HighlightWinningRow(const engine::GameState& state, engine::Side side, int column, int row);
void ClearLastMoveLine();
void ShowMessage(std::string_view text);
void ClearMessageLine();
void WriteMenuItem(std::string_view text);
void PrepareGameScreen(bool firstGame);
// The start-up colours back, the screen cleared, the cursor at (1, 1).
void LeaveTextScreen();

}  // namespace gomoku::text
