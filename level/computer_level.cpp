/*
 * Keeps one level, one player and one set of search settings for the whole program, in file-level
 * variables without a lock. ChooseLevel sets the level and makes the player; SearchFor then
 * combines them into the limits and clock for a move.
 */
#include "level/computer_level.h"

#include <algorithm>
#include <chrono>
#include <memory>

namespace gomoku::level {

namespace {

int chosenLevel = 0;
std::unique_ptr<engine::LevelPlayer> player;
bool ownSearch = false;
engine::SearchLimits answerLimits;
engine::SearchLimits autoplayLimits;
engine::SearchClock searchClock;
LentSearch lentSearch = nullptr;

int64_t SteadyNow_ms(void*) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

int ChosenLevel() { return chosenLevel; }

void ChooseLevel(int level) {
  chosenLevel = level;
  // The player is made at the first level above 0 and kept from then on, even when level 0 is
  // chosen later. Its table is cleared at each choice.
  if (level > 0 && player == nullptr) player = std::make_unique<engine::LevelPlayer>(editionTableBytes);
  if (player != nullptr) player->ClearTable();
}

Search SearchFor(Pace pace) {
  // Limits given through UseSearch replace the level's own entirely, the autoplay cap included.
  if (ownSearch) return Search{player.get(), pace == Pace::Autoplay ? autoplayLimits : answerLimits, searchClock};
  engine::SearchLimits limits = engine::EditionLimits(chosenLevel);
  if (pace == Pace::Autoplay) {
    limits.budget_ms = limits.budget_ms > 0 ? std::min(limits.budget_ms, autoplayMoveBudget_ms) : autoplayMoveBudget_ms;
  }
  return Search{player.get(), limits, engine::SearchClock{&SteadyNow_ms, nullptr}};
}

void LendSearch(LentSearch search) { lentSearch = search; }

LentSearch SearchLent() { return lentSearch; }

void UseSearch(const engine::SearchLimits& answer, const engine::SearchLimits& autoplay, engine::SearchClock clock) {
  ownSearch = true;
  answerLimits = answer;
  autoplayLimits = autoplay;
  searchClock = clock;
}

}  // namespace gomoku::level
