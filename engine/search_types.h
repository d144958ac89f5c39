// What the parts of the search share: how hard a level looks, a scored
// candidate, and the scores of proven results.
#pragma once

#include <cstdint>

#include "engine/search_limits.h"

namespace GOMOKU_ENGINE_NAMESPACE {

// How one search runs: the caller's limits and how hard the level looks.
struct SearchSettings {
  SearchLimits limits;
  SearchClock clock;
  uint32_t tieBreak = 0;
  uint32_t rootFourNodes = 50000;    // the VCF at the root, in positions
  uint32_t leafFourNodes = 10;       // the VCF at each leaf
  uint32_t rootThreatNodes = 60000;  // the VCT at the root, for this side and against the other's
  int threatDepth = 13;              // plies of a VCT
  // Candidates searched at a node outside a threat: limitBase + limitPerDepth
  // for each ply of depth left, at most moveLimit.
  int moveLimit = 16;
  int limitBase = 6;
  int limitPerDepth = 2;
  int threeExtensions = 4;  // threes a line may play without using up depth
  // On the clock, each threat search at the root stops at this share of the
  // budget (the checks of the root's moves against the other side's wins at
  // three such shares).
  int threatTimeShare = 4;
  // Late quiet moves are searched a ply shallower from the lmrFirst-th
  // move on, two plies from the lmrSecond-th.
  int lmrFirst = 3;
  int lmrSecond = 10;
};

struct ScoredMove {
  int16_t index;
  int32_t order;
};

// Higher order first, equal ones by cell: the same order from any standard
// library's sort, so that a seed replays a game in the browser too.
constexpr auto Earlier = [](const ScoredMove& a, const ScoredMove& b) {
  return a.order != b.order ? a.order > b.order : a.index < b.index;
};

inline constexpr int maxPly = 96;
inline constexpr int infinity = winScore + 1;
inline constexpr int provenScore = winScore - 1000;
constexpr int WinIn(int ply) { return winScore - ply; }
constexpr bool Proven(int score) { return score > provenScore || score < -provenScore; }

}  // namespace GOMOKU_ENGINE_NAMESPACE
