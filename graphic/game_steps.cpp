#include "graphic/game_steps.h"

#include <string>

#include "graphic/board_drawing.h"
#include "graphic/board_geometry.h"
#include "graphic/colours.h"
#include "graphic/front_end_state.h"
#include "graphic/kurs/kurs.h"
#include "platform/screen.h"
#include "record/game_recorder.h"

namespace gomoku::graphic {

using namespace engine;
using namespace platform;

namespace {

// A button's "up" option bit is its state bit shifted by four.
constexpr int buttonUpShift = 4;

}  // namespace

void WaitForButtonRelease(int16_t cursorPos1, int16_t cursorPos2, int16_t pressed) {
  int16_t height = 0;
  int16_t options = static_cast<int16_t>(pressed << buttonUpShift);
  int16_t scratchButtons = 0;
  int16_t scratchPointerY = 0;
  int16_t scratchPointerX = 0;
  int16_t colour = colourLightGrey;
  int16_t page = -1;
  std::string scratchText;
  KURS::CursorInput(cursorPos1, cursorPos2, height, options, scratchButtons, scratchPointerY,
                    scratchPointerX, colour, page, scratchText);
}

void FlushKeyboard() {
  while (!ReadKeyNoWait().empty()) {
  }
}

void BeginGame() {
  ClearBoardArea();
  StartGame(gameState, AggressionFromWins(resultCounters));
  record::RecordNewGame();
  cursorColumn = centreColumn;
  cursorRow = centreRow;
  DrawBoardAndPanel(gameState, resultCounters);
  FlushKeyboard();
}

}  // namespace gomoku::graphic
