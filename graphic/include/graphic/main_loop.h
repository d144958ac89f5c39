// The control of the graphics edition: start-up, the input loop, the meaning
// of every key and click, and the turns of the human and the program.
#pragma once

#include <cstdint>

#include "engine/game_flow.h"
#include "level/computer_player.h"

namespace gomoku::graphic {

inline constexpr const char* programName = "gomoku";

// The program's entry, with computerPlayer at its level; it ends only
// through the exit screens.
[[noreturn]] void StartGraphicsEdition();
[[noreturn]] void RunMainLoop();
// Acts on keyString and commandCode.
void HandleKey();
// The human's stone on the cursor cell and what follows it.
void HumanMoveAndAnswer();
// One move of the program with its display: an answer to the human's stone
// or one of autoplay's.
engine::TurnResult PlayProgramTurn(level::Pace pace);
// Backspace: the player's last stone and the computer's answer lifted, the
// board and panel drawn as they stood; the cursor stays.
void TakeBackAndShow();
// ?: the cursor on the cell the computer would play for the player.
void ShowHint();

}  // namespace gomoku::graphic
