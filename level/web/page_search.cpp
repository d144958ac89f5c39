#include "level/web/page_search.h"

#include "level/computer_player.h"
#include "web/page.h"

namespace gomoku::level {

namespace {

// A cell for the page: column * 32 + row; 0 is none.
constexpr int cellFactor = 32;

bool SearchInWorker(const engine::GameState& state, int level, Pace pace, RandomKind kind, void* random,
                    engine::Cell& move) {
  const int randomBytes =
      kind == RandomKind::Lcg24 ? sizeof(engine::Lcg24Random) : sizeof(engine::SplitMixRandom);
  if (gomoku_page_search(&state, sizeof state, level, pace == Pace::Autoplay ? 1 : 0, static_cast<int>(kind), random,
                         randomBytes) == 0)
    return false;
  // Input meanwhile only queues and wakes the wait: the program reads it as
  // it would have read it after a search of its own.
  int answer;
  while ((answer = gomoku_page_search_answer(random, randomBytes)) < 0) gomoku_page_wait(-1);
  if (answer == 0) return false;
  move = engine::Cell{static_cast<int16_t>(answer / cellFactor), static_cast<int16_t>(answer % cellFactor)};
  return true;
}

}  // namespace

void SearchInPageWorker(ComputerPlayer& player) {
  if (player.Level() > 0 && gomoku_page_start_search() != 0) player.Lend(&SearchInWorker);
}

}  // namespace gomoku::level
