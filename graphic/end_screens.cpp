#include "graphic/end_screens.h"

#include <string>

#include "graphic/announcements.h"
#include "graphic/front_end_state.h"
#include "graphic/game_steps.h"
#include "graphic/key_commands.h"
#include "graphic/kurs/kurs.h"
#include "graphic/panel_texts.h"
#include "platform/screen.h"

namespace gomoku::graphic {

using namespace engine;
using namespace platform;

static_assert(creditLines[0].size() == 39 && creditLines[1].size() == 39);

namespace {

// The prompt's bar sits just right of its closing parenthesis, 8 x 2 pixels
// at the foot of the prompt row.
constexpr int16_t promptCursorX = 133;
constexpr int16_t promptCursorY = 392;
constexpr int16_t promptCursorHeight = 2;
// Keys and button presses only: an arrow key does not answer the prompt.
constexpr int16_t promptOptions =
    KURS::AcceptKey | KURS::AcceptLeftDown | KURS::AcceptRightDown | KURS::UpperCaseKeys;
constexpr int16_t promptReleaseRow = 26;
constexpr int16_t promptReleaseColumn = 11;

// A day: WaitSecondsOrKey's longest wait.
constexpr double untilAKey_s = 86400;

constexpr int16_t creditsRow = 11;
constexpr int16_t creditsColumn = 21;

// The words of a screen text without the spaces that place it.
std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

void ShowResultMessage(std::string_view text, int colour) {
  SetTextColour(colour);
  SetTextPosition(messageRow, 2);
  PrintText(text, false);
  EndStoneSummary();  // the stones of autoplay are said before its result
  Announce(text);
}

void AskNewGame() {
  SetTextColour(colourLightGrey);
  SetTextPosition(promptRow, 1);
  PrintText(newGamePrompt, true);
  Announce(Trimmed(newGamePrompt));
  AnnounceScreen(ScreenUp::Prompt);
  AwaitCursorInput(promptCursorX, promptCursorY, promptCursorHeight, promptOptions, baselineButtons,
                   baselinePointerY, baselinePointerX, keyString);
  if (baselineButtons != 0) {
    WaitForButtonRelease(promptReleaseRow, promptReleaseColumn, baselineButtons);
    keyString.assign(1, baselineButtons == KURS::RightButton ? 'N' : 'Y');
  }
  if (keyString == "N") CreditsAndExit();
  AnnounceScreen(ScreenUp::Board);
  Announce("A new game.");
  BeginGame();
}

void ShowBossScreen() {
  // Blackening the palette hides everything at once and leaves the picture
  // untouched underneath, so Enter brings it back exactly.
  for (int colour = 0; colour < colourCount; ++colour) SetPaletteEntry(colour, 0);
  AnnounceScreen(ScreenUp::Boss);
  Announce("The boss screen: Enter brings the game back, Escape ends the program.");
  for (;;) {
    const std::string key = ReadKeyNoWait();
    if (key.size() == 1 && key[0] == static_cast<char>(escapeCode)) {
      SetTextScreen();
      EndProgram();
    }
    if (key.size() == 1 && key[0] == static_cast<char>(enterCode)) break;
    // Only a key changes anything here: sleep until one comes.
    if (key.empty()) WaitSecondsOrKey(untilAKey_s);
  }
  RestoreDefaultPalette();
  AnnounceScreen(ScreenUp::Board);
  Announce("The game again.");
}

void CreditsAndExit() {
  SetTextColour(colourLightGrey);
  ClearScreen();
  SetTextColour(colourLightCyan);
  SetTextPosition(creditsRow, keepPosition);
  AnnounceScreen(ScreenUp::Credits);
  for (const std::string_view line : creditLines) {
    SetTextPosition(keepPosition, creditsColumn);
    PrintText(line, true);
    Announce(Trimmed(line));
  }
  WaitSecondsOrKey(creditsSeconds);
  SetTextScreen();
  EndProgram();
}

}  // namespace gomoku::graphic
