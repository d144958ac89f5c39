// gomoku in the page: the same edition on the page's backend, at the level
// the page chose; its games are offered for saving as they end. The page's
// aiming taps (page.js) ask here which cell a point of the picture is on,
// and have it said.
#include <emscripten/emscripten.h>

#include <algorithm>

#include "engine/level_play.h"
#include "graphic/announcements.h"
#include "graphic/board_geometry.h"
#include "graphic/front_end_state.h"
#include "graphic/main_loop.h"
#include "level/web/page_search.h"
#include "record/web/page_record.h"
#include "web/page.h"

namespace {

// A cell for the page: column * 32 + row; 0 is none.
constexpr int cellFactor = 32;

}  // namespace

int main() {
  gomoku::graphic::computerPlayer =
      gomoku::level::ComputerPlayer(std::clamp(gomoku_page_level(), 0, gomoku::engine::highestLevel));
  gomoku::record::RecordGamesToPage("gomoku", gomoku::graphic::computerPlayer.Name("gomoku"));
  gomoku::level::SearchInPageWorker(gomoku::graphic::computerPlayer);
  gomoku::graphic::computerFirst = gomoku_page_computer_first() != 0;
  gomoku::graphic::StartGraphicsEdition();
}

// The cell under a pixel of the picture, 0 beside the board.
extern "C" EMSCRIPTEN_KEEPALIVE int gomoku_web_cell_at(int x_px, int y_px) {
  const auto cell = gomoku::graphic::PointerToCell(x_px, y_px);
  return cell ? cell->column * cellFactor + cell->row : 0;
}

// The pixel at the centre of a cell, x * 65536 + y.
extern "C" EMSCRIPTEN_KEEPALIVE int gomoku_web_cell_centre(int cell) {
  const auto centre = gomoku::graphic::CellCentre(cell / cellFactor, cell % cellFactor);
  return centre.x * 65536 + centre.y;
}

// Says where the page's own cursor now stands.
extern "C" EMSCRIPTEN_KEEPALIVE void gomoku_web_say_cursor(int cell) {
  gomoku::graphic::AnnounceCursor({static_cast<int16_t>(cell / cellFactor), static_cast<int16_t>(cell % cellFactor)});
}
