// The page's game record: every game the recorder hands over is offered
// to the player for saving, as the same SGF that --record writes.
#pragma once

#include <string_view>

namespace gomoku::record {

// program names the edition and computer its computer, as --record has them.
void RecordGamesToPage(std::string_view program, std::string_view computer);

}  // namespace gomoku::record
