// The levels' search over whole games at node limits, which replay on any
// machine: what every move must do, games pinned move by move, and the
// limits each level plays within, by number.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/game_flow.h"
#include "engine/level_play.h"
#include "engine/tactics_table.h"
#include "engine_test_support.h"

namespace {

std::string Named(Cell cell) { return std::to_string(cell.column) + "," + std::to_string(cell.row); }

// A few stones of the classic choice's, from a seed: a game's opening.
GameState Opening(uint64_t seed, int stones) {
  GameState state = NewGame(textEditionRules, 4);
  SplitMixRandom classic = SeededSplitMix(seed);
  for (int i = 0; i < stones && ProgramTurn(state, classic).result == TurnResult::Placed; ++i) {
  }
  return state;
}

// A Debug build checks the tables against the board after every stone the
// search places and lifts, some hundreds of times slower: there the
// searches of tens of thousands of positions are left to the other builds.
#ifdef NDEBUG
constexpr bool checkedBuild = false;
#else
constexpr bool checkedBuild = true;
#endif

struct PlayedMove {
  Cell cell;
  SearchReport report;
  const GameState& before;
};

// Both sides at one level, each with its own player and table, kept from
// move to move as a game keeps them.
template <class EachMove>
void SelfPlay(GameState state, int level, const SearchLimits& limits, int moves, EachMove each) {
  LevelPlayer players[2] = {LevelPlayer(std::size_t{1} << 20), LevelPlayer(std::size_t{1} << 20)};
  SplitMixRandom ties = SeededSplitMix(static_cast<uint64_t>(level) * 7 + 1);
  for (int i = 0; i < moves && !IsGameOver(state); ++i) {
    SearchReport report;
    const Cell cell = players[i % 2].Choose(state, level, ties, limits, SearchClock{}, &report);
    each(PlayedMove{cell, report, state});
    PlaceStone(state, cell.column, cell.row);
  }
}

}  // namespace

// A move the search did not have to think about was played before any
// full-width iteration: a five, a block of one (no position visited), or a
// proven win by threats. Every other move must have finished one, however
// small the level's cap.
TEST(SearchPlay, EveryUnforcedMoveAtEveryLevelFinishesAFullWidthIteration) {
  if (checkedBuild) GTEST_SKIP() << "a million positions: not in a Debug build";
  struct Case {
    int level;
    uint64_t maxNodes;  // the caller's, beside the level's own
    int moves;
  };
  const Case cases[] = {{1, 0, 24}, {2, 0, 12}, {3, 0, 4}, {4, 1000, 24}};
  for (const bool exactFive : {false, true}) {
    for (const Case& c : cases) {
      for (const uint64_t seed : {1, 2}) {
        SearchLimits limits;
        limits.maxNodes = c.maxNodes;
        limits.exactFive = exactFive;
        int unfinished = 0;
        int unforced = 0;
        SelfPlay(Opening(seed, 4), c.level, limits, c.moves, [&](const PlayedMove& move) {
          // The line the report expects begins with the move played, and
          // can be played out: empty cells, and nothing after a five.
          ASSERT_GE(move.report.lineLength, 1);
          EXPECT_EQ(Named(move.report.line[0]), Named(move.cell));
          GameState line = move.before;
          for (int i = 0; i < move.report.lineLength; ++i) {
            const Cell cell = move.report.line[i];
            ASSERT_EQ(line.board[cell.column][cell.row], Side::None) << "the line's stone " << i;
            if (!exactFive) {
              ASSERT_FALSE(line.winFound) << "the line goes on after a five, at its stone " << i;
            }
            PlaceStone(line, cell.column, cell.row);
          }
          if (move.report.nodes == 0 || move.report.forcedWin) return;
          ++unforced;
          if (move.report.depth == 0) ++unfinished;
        });
        EXPECT_GT(unforced, 0);
        EXPECT_EQ(unfinished, 0) << "level " << c.level << " at " << c.maxNodes << " positions, exactFive "
                                 << exactFive << ", seed " << seed;
      }
    }
  }
}

// One game at a node limit, both sides at the highest level with their
// tables kept from move to move, pinned move by move under each rule on
// each board the engine is built for. Whatever the search does differently
// (its table, its order, its threat searches, its limits) shows here as the
// first move that changed; a change meant is pinned again, with its reason.
TEST(SearchPlay, AGameAtANodeLimitIsPlayedMoveByMoveAsPinned) {
  // Under exactly five the game starts from a drawing where a six is there
  // to be made, and must not be.
  const auto sixToMake = std::find_if(tactics.begin(), tactics.end(), [](const Tactic& tactic) {
    return std::string(tactic.what).starts_with("under exactly five a six of its own");
  });
  ASSERT_NE(sixToMake, tactics.end());
  struct Case {
    bool exactFive;
    GameState start;
    const char* moves;
  };
#if GOMOKU_BOARD_SIZE == 15
  const char* pinned[] = {"8,10 8,7 7,7 6,6 9,9 6,7 6,5 4,9 6,9 7,6 5,8 5,7 4,6 8,6 9,6 7,5 8,4 4,8 3,9 6,4 10,10 11,11 9,7 9,8 10,8 11,7 7,11 6,12 7,10 11,10",
                          "4,7 3,9 9,8 9,6 7,10 6,11 5,8 3,6 8,11"};
#elif GOMOKU_BOARD_SIZE == 19
  const char* pinned[] = {"10,8 10,11 10,7 12,11 11,11 12,12 10,6 10,9 12,9 12,13 12,14 11,12 9,10 13,10 10,5 10,4 8,10 7,10 10,13 13,12 14,12 14,10 13,13 15,8 14,9 15,10 16,10 15,11 10,16 11,15",
                          "6,9 5,11 11,10 11,8 9,12 8,13 7,10 5,8 10,13"};
#else
  const char* pinned[] = {"10,8 10,11 10,7 12,11 11,11 12,12 10,6 10,9 12,9 12,13 12,14 11,12 9,10 13,10 10,5 10,4 8,10 7,10 10,13 13,12 14,12 14,10 13,13 15,8 14,9 15,10 16,10 15,11 10,16 11,15",
                          "6,9 5,11 11,10 11,8 9,12 8,13 7,10 5,8 10,13"};
#endif
  const Case cases[] = {{false, Opening(3, 4), pinned[0]}, {true, DrawTactic(*sixToMake, Side::One).state, pinned[1]}};
  for (const Case& c : cases) {
    SearchLimits limits;
    limits.maxNodes = 3000;
    limits.exactFive = c.exactFive;
    std::string played;
    SelfPlay(c.start, highestLevel, limits, 30, [&](const PlayedMove& move) {
      played += (played.empty() ? "" : " ") + Named(move.cell);
    });
    EXPECT_EQ(played, c.moves) << "exactFive " << c.exactFive;
  }
}

// The positions each level may visit a move, by number: a level below the
// highest searches a quiet position to its own cap, or to the caller's if
// that is smaller; the highest has no cap but the caller's.
TEST(SearchPlay, EachLevelSearchesToItsOwnCapOrTheCallersIfSmaller) {
  struct Case {
    int level;
    uint64_t callersNodes;
    uint64_t searched;
  };
  const Case cases[] = {{1, 0, 2000}, {2, 0, 8000}, {3, 0, 40000}, {2, 3000, 3000}, {3, 90000, 40000},
                        {4, 50000, 50000}};
  const GameState quiet = Opening(1, 6);
  for (const Case& c : cases) {
    if (checkedBuild && c.searched > 8000) continue;
    LevelPlayer player(std::size_t{1} << 20);
    SplitMixRandom ties = SeededSplitMix(1);
    SearchLimits limits;
    limits.maxNodes = c.callersNodes;
    SearchReport report;
    player.Choose(quiet, c.level, ties, limits, SearchClock{}, &report);
    EXPECT_EQ(report.nodes, c.searched) << "level " << c.level << ", the caller's cap " << c.callersNodes;
    EXPECT_GE(report.depth, 1);
  }
}

// The editions' limits, by number: levels 1 to 3 by their caps, with a
// second they never reach; the highest by the time alone.
TEST(SearchPlay, TheEditionsLimitsAreEachLevelsOwn) {
  struct Case {
    int level;
    uint64_t maxNodes;
    int64_t budget_ms;
    int64_t hardBudget_ms;
  };
  const Case cases[] = {{0, 0, 0, 0}, {1, 2000, 1000, 0}, {2, 8000, 1000, 0}, {3, 40000, 1000, 0}, {4, 0, 600, 0}};
  for (const Case& c : cases) {
    const SearchLimits limits = EditionLimits(c.level);
    EXPECT_EQ(limits.maxNodes, c.maxNodes) << "level " << c.level;
    EXPECT_EQ(limits.budget_ms, c.budget_ms) << "level " << c.level;
    EXPECT_EQ(limits.hardBudget_ms, c.hardBudget_ms) << "level " << c.level;
    EXPECT_EQ(limits.maxDepth, 0) << "level " << c.level;
    EXPECT_FALSE(limits.exactFive);
  }
}

// What a search stored under one rule is no guide under the other: after a
// change of rule a player plays as a fresh one would, on the very position
// it searched under the other rule.
TEST(SearchPlay, AChangeOfRulePlaysAsAFreshPlayerWould) {
  const GameState positions[] = {Opening(5, 8), Opening(6, 14)};
  for (const GameState& position : positions) {
    for (const bool before : {false, true}) {
      LevelPlayer kept(std::size_t{1} << 20);
      LevelPlayer fresh(std::size_t{1} << 20);
      SearchLimits limits;
      limits.maxNodes = 4000;
      limits.exactFive = before;
      SplitMixRandom ties = SeededSplitMix(9);
      kept.Choose(position, highestLevel, ties, limits, SearchClock{});
      limits.exactFive = !before;
      SearchReport keptReport;
      SearchReport freshReport;
      SplitMixRandom keptTies = SeededSplitMix(9);
      SplitMixRandom freshTies = SeededSplitMix(9);
      const Cell keptCell = kept.Choose(position, highestLevel, keptTies, limits, SearchClock{}, &keptReport);
      const Cell freshCell = fresh.Choose(position, highestLevel, freshTies, limits, SearchClock{}, &freshReport);
      EXPECT_EQ(Named(keptCell), Named(freshCell)) << "from exactFive " << before;
      EXPECT_EQ(keptReport.nodes, freshReport.nodes) << "from exactFive " << before;
      EXPECT_EQ(keptReport.score, freshReport.score) << "from exactFive " << before;
    }
  }
}

namespace {

// A clock that moves on a millisecond each time it is read: the search
// reads it every 256 positions, so its time is a measure of its work that
// is the same on any machine, however loaded.
int64_t Ticking_ms(void* context) { return ++*static_cast<int64_t*>(context); }

}  // namespace

// On the clock, the time follows the position: a settled move stops before
// its budget, an unsettled one goes on past it, none past the hard bound.
TEST(SearchPlay, OnTheClockAMoveTakesWhatItsPositionNeedsWithinTheHardBound) {
  constexpr int64_t budget_ms = 30;
  constexpr int64_t hard_ms = 40;
  {
    GameState state = Opening(2, 4);
    LevelPlayer player(std::size_t{1} << 20);
    SplitMixRandom ties = SeededSplitMix(3);
    int early = 0;
    int late = 0;
    for (int move = 0; move < 16 && !IsGameOver(state); ++move) {
      int64_t now_ms = 0;
      SearchLimits limits;
      limits.budget_ms = budget_ms;
      limits.hardBudget_ms = hard_ms;
      SearchReport report;
      const Cell cell = player.Choose(state, highestLevel, ties, limits, SearchClock{&Ticking_ms, &now_ms}, &report);
      PlaceStone(state, cell.column, cell.row);
      if (report.nodes == 0 || report.forcedWin) continue;
      EXPECT_GE(report.depth, 1) << "move " << move;
      // The last reading may come a few positions after the bound.
      EXPECT_LE(now_ms, hard_ms + 3) << "move " << move;
      early += now_ms < budget_ms;
      late += now_ms > budget_ms + 3;
    }
    EXPECT_GT(early, 0) << "no settled move stopped early";
    EXPECT_GT(late, 0) << "no unsettled move took more than its budget";
  }
}
