/*
 * Starts games and waits for input. WaitForButtonRelease goes through AwaitCursorInput, which
 * fixes the colour and page; BeginGame resets the shared state before drawing it, then drops
 * waiting keys.
 */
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

void AwaitCursorInput(int16_t x, int16_t y, int16_t height, int16_t options, int16_t& buttons,
                      int16_t& pointerY, int16_t& pointerX, std::string& keyText) {
  int16_t colour = colourLightGrey;
  int16_t page = -1;
  KURS::CursorInput(x, y, height, options, buttons, pointerY, pointerX, colour, page, keyText);
}

void WaitForButtonRelease(int16_t cursorPos1, int16_t cursorPos2, int16_t pressed) {
  // Locals take the results, so the baseline and keyString survive: AskNewGame still reads
  // baselineButtons after this wait.
  int16_t buttonsNow = 0;
  int16_t pointerYNow = 0;
  int16_t pointerXNow = 0;
  std::string keyTextNow;
  // LeftButton 1 becomes 0x10, AcceptLeftUp; RightButton 2 becomes 0x20, AcceptRightUp. No key bit
  // is set.
  AwaitCursorInput(cursorPos1, cursorPos2, 0, static_cast<int16_t>(pressed << buttonUpShift), buttonsNow,
                   pointerYNow, pointerXNow, keyTextNow);
}

void FlushKeyboard() {
  while (!ReadKeyNoWait().empty()) {
  }
}

void BeginGame() {
  ClearBoardArea();
  StartGame(gameState, AggressionFromWins(resultCounters));
  ForgetPlayedStones(playedStones);
  // Only marks the opening as due; no stone is placed here.
  openingDue = computerFirst;
  record::RecordNewGame(computerFirst);
  cursorColumn = centreColumn;
  cursorRow = centreRow;
  DrawBoardAndPanel(gameState, resultCounters);
  FlushKeyboard();
}

}  // namespace gomoku::graphic
