// The end of a game and the ways out: the result messages, the "New game?"
// prompt, the boss screen and the credits.
#pragma once

#include <cstdint>
#include <string_view>

#include "graphic/colours.h"

namespace gomoku::graphic {

// Each message in the colour of the winner's stones.
inline constexpr std::string_view humanWonMessage = "Congratulations, You won!";
inline constexpr int16_t humanWonColour = colourLightCyan;
inline constexpr std::string_view programWonMessage = "I won!";
inline constexpr int16_t programWonColour = colourLightGreen;
inline constexpr std::string_view drawMessage = "Tie game!";
inline constexpr int16_t drawColour = colourLightRed;

inline constexpr std::string_view newGamePrompt = " New game? (Y/n)";

inline constexpr std::string_view creditLines[] = {
    "Designed by Quillmoor Playworks in 1985",
    "Ported by Odo Wrenfield, Zelvorra, 1999",
    "    version 3, 19/11/05, size 73810",
};

inline constexpr double creditsSeconds = 2.0;

void ShowResultMessage(std::string_view text, int colour);
// Ends the program on a refusal, else begins a new game and returns.
void AskNewGame();
// Returns on Enter with the screen as it was; ends the program on Escape.
void ShowBossScreen();
[[noreturn]] void CreditsAndExit();

}  // namespace gomoku::graphic
