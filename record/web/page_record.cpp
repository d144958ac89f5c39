#include "record/web/page_record.h"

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
