// The page's game record: every game the recorder hands over is offered
// to the player for saving, as the same SGF that --record writes.
#pragma once

#include <string_view>

namespace gomoku::record {

// program names the edition, as --record has it.
void RecordGamesToPage(std::string_view program);

}  // namespace gomoku::record
