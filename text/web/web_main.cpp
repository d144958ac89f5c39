// gomoku-text in the page: the same edition on the web console, at the level
// the page chose, seeded from the page's address when it gives a seed, else
// from the clock; its games are offered for saving as they end.
#include <algorithm>
#include <cstdint>

#include "engine/level_play.h"
#include "engine/random_source.h"
#include "level/web/page_search.h"
#include "record/web/page_record.h"
#include "text/console.h"
#include "text/text_edition.h"
#include "web/page.h"

using namespace gomoku::engine;
using namespace gomoku::text;

namespace {

// Lives for the whole run; too large to sit on the stack comfortably.
TextEdition edition = CreateTextEdition();

}  // namespace

int main() {
  edition.computer = gomoku::level::ComputerPlayer(std::clamp(gomoku_page_level(), 0, highestLevel));
  gomoku::record::RecordGamesToPage("gomoku-text", edition.computer.Name("gomoku-text"));
  gomoku::level::SearchInPageWorker(edition.computer);
  edition.computerFirst = gomoku_page_computer_first() != 0;
  OpenConsole();
  uint64_t seed = 0;
  SplitMixRandom random = SeededSplitMix(gomoku_page_seed(&seed) != 0 ? seed : ClockSeed());
  RunTextEdition(edition, random);
  CloseConsole();
  gomoku_page_end(0);
}
