// The program-wide variables of the graphics edition; they live for the
// whole run and are reached by every routine of the front end.
#pragma once

#include <cstdint>
#include <string>

#include "engine/game_flow.h"
#include "engine/game_state.h"
#include "engine/random_source.h"
#include "engine/take_back.h"
#include "level/computer_player.h"

namespace gomoku::graphic {

extern engine::GameState gameState;
extern engine::Lcg24Random randomSource;
extern engine::ResultCounters resultCounters;
// Level 0 unless the program chose another before starting the edition.
extern level::ComputerPlayer computerPlayer;

// The board cursor, row 1 at the bottom.
extern int16_t cursorColumn;
extern int16_t cursorRow;

// The pointer as the last wait returned it: the baseline of the next wait.
extern int16_t baselineButtons;
extern int16_t baselinePointerY;
extern int16_t baselinePointerX;

// The key of the last input, or the key a click stands for, and the code of
// its last character (the scan code of an extended key).
extern std::string keyString;
extern int16_t commandCode;

// The stones of the game in play, for taking moves back.
extern engine::PlayedStones playedStones;
// --computer-first: the computer places the first stone of every game, due
// once a new game is on the screen.
extern bool computerFirst;
extern bool openingDue;

}  // namespace gomoku::graphic
