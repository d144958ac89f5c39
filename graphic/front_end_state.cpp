/*
 * Start values of the variables the front end shares; BeginGame sets the cursor, played stones and
 * openingDue again for each game.
 */
#include "graphic/front_end_state.h"

namespace gomoku::graphic {

using namespace engine;

GameState gameState = CreateGameState(graphicsEditionRules);
Lcg24Random randomSource{0};
ResultCounters resultCounters{0, 0};
level::ComputerPlayer computerPlayer;

int16_t cursorColumn = centreColumn;
int16_t cursorRow = centreRow;

int16_t baselineButtons = 0;
int16_t baselinePointerY = 0;
int16_t baselinePointerX = 0;

std::string keyString;
int16_t commandCode = 0;

PlayedStones playedStones{};
bool computerFirst = false;
// Copied from computerFirst at each new game.
bool openingDue = false;

}  // namespace gomoku::graphic
