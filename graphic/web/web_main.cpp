// gomoku in the page: the same edition on the page's backend, at the level
// the page chose; its games are offered for saving as they end.
#include <algorithm>

#include "engine/level_play.h"
#include "graphic/main_loop.h"
#include "level/computer_level.h"
#include "record/web/page_record.h"
#include "web/page.h"

int main() {
  gomoku::level::ChooseLevel(std::clamp(gomoku_page_level(), 0, gomoku::engine::highestLevel));
  gomoku::record::RecordGamesToPage("gomoku");
  gomoku::graphic::StartGraphicsEdition();
}
