// What a move's search may spend and what it found: shared by the levels'
// interface and the search behind it.
#pragma once

#include <cstdint>

#include "engine/game_state.h"

namespace GOMOKU_ENGINE_NAMESPACE {

// What one move may spend; 0 in a field is no limit of that kind. A search
// stops at the first limit it meets and plays the best move it has found.
struct SearchLimits {
  // The time this move aims at, read from the SearchClock: a forced move or
  // one whose best stays the same takes a fraction of it, one whose value
  // falls or whose best keeps changing takes more, up to hardBudget_ms.
  int64_t budget_ms = 0;
  uint64_t maxNodes = 0;  // positions visited: the same count gives the same move on any machine
  int maxDepth = 0;       // plies of the full-width search
  // The rule, not a limit: only a run of exactly five wins, a longer run
  // (an overline) wins nothing. Off: five or more in a row win.
  bool exactFive = false;
  // The most the move may take; below budget_ms (0 among them), budget_ms.
  int64_t hardBudget_ms = 0;
};

// The engine does no I/O: the caller lends it a clock. A null now_ms is no
// clock, and then budget_ms is not looked at.
struct SearchClock {
  int64_t (*now_ms)(void* context) = nullptr;
  void* context = nullptr;
};

// What the last search found, for benchmarks, tests and the brain's log.
struct SearchReport {
  uint64_t nodes = 0;
  int depth = 0;   // the deepest full-width iteration that finished
  int score = 0;   // for the side that moved, from its view
  bool forcedWin = false;  // the move begins a win the search proved
  // The line the search expects from the move on, the move first.
  static constexpr int maxLine = 16;
  int lineLength = 0;
  Cell line[maxLine] = {};
};

inline constexpr int winScore = 30000;  // scores beyond winScore - 1000 are proven results

}  // namespace GOMOKU_ENGINE_NAMESPACE
