#include "record/web/page_record.h"

#include <emscripten/emscripten.h>

#include <string>

#include "record/game_recorder.h"
#include "web/page.h"

namespace gomoku::record {

namespace {

// The page offers the last game, so a reopened game simply takes its place.
bool OfferToPage(std::string_view gameTree, bool) {
  gomoku_page_offer_game_record(gameTree.data(), static_cast<int>(gameTree.size()));
  return true;
}

}  // namespace

void RecordGamesToPage(std::string_view program, std::string_view computer) {
  StartRecording(&OfferToPage, program, computer);
}

}  // namespace gomoku::record

// Called by the page before it starts the edition again at another level:
// the game in play offered as its end would offer it; 0 when there is none.
extern "C" EMSCRIPTEN_KEEPALIVE int gomoku_web_offer_game_in_play() {
  const std::string tree = gomoku::record::GameInPlay();
  if (tree.empty()) return 0;
  gomoku::record::OfferToPage(tree, false);
  return 1;
}
