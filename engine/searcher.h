// The search behind the levels above 0: iterative deepening negamax with
// principal-variation windows over threat-ordered candidates, a
// transposition table, forced replies to fours played without using up
// depth, wins by fours (VCF) looked for at the root and at the leaves, wins
// by fours and threes (VCT) at the root for both sides, and only the
// defences and counter-fours searched against an open three.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/search_limits.h"
#include "search_board.h"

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
  // An iteration begins only within 1/iterationShare of the budget: 1 uses
  // it all, which played stronger than stopping at a finished iteration.
  int iterationShare = 1;
  // On the clock, each threat search at the root stops at this share of the
  // budget (the checks of the root's moves against the other side's wins at
  // three such shares).
  int threatTimeShare = 4;
  // Late quiet moves are searched a ply shallower from the lmrFirst-th
  // move on, two plies from the lmrSecond-th.
  int lmrFirst = 3;
  int lmrSecond = 10;
};

class Searcher {
 public:
  explicit Searcher(std::size_t tableBytes);
  void ResizeTable(std::size_t tableBytes);
  void ClearTable();

  // The move for game.sideToMove. Precondition: an empty cell.
  Cell Choose(const GameState& game, const SearchSettings& settings, SearchReport& report);

 private:
  struct Entry {
    uint32_t lock;
    int16_t score;
    int16_t move;
    int8_t depth;
    uint8_t bound;
    uint8_t generation;
  };
  struct Move {
    int16_t index;
    int32_t order;
  };
  static constexpr int maxPly = 96;
  static constexpr int maxDepth = 64;

  int Negamax(int depth, int alpha, int beta, int ply);
  int Quiesce(int ply);
  int Evaluate() const;
  // A win by fours for the side to move within depth plies and its node budget.
  // The opening of both threat searches: a node spent from the budget, and
  // the attacker's five if it has one, else the defender's fives counted.
  struct ThreatStep {
    enum Outcome : uint8_t { Stopped, Won, GoOn } outcome;
    int attacker;
    int defender;
    int defenderFives;
  };
  ThreatStep StartThreatStep(uint32_t& budget, int& first);
  bool FindFourWin(int ply, int depth, uint32_t& budget, int& first);
  // A win by fours and threes (VCT): the attacker to move plays only
  // threats, the defender every answer that can matter.
  bool ThreatWin(int ply, int depth, uint32_t& budget, int& first);
  bool ThreatHolds(int ply, int depth, uint32_t& budget);
  bool ThreatWinDeepening(int ply, uint32_t& budget, int& first);
  // Attacker's threats or defender's answers into moves_[ply], best first.
  int ThreatMoves(int ply, bool attacking);
  int GenerateMoves(int ply, int ttMove, bool atRoot, int depth);
  int OrderValue(int s, int index) const;
  bool Stopping();
  int RootSearch(int depth, int moveCount, int& best);

  Entry* Probe(uint64_t hash);
  void Store(uint64_t hash, int depth, int score, int bound, int move, int ply);

  // What threat searches found, by position: a win, or none within a depth.
  struct ThreatEntry {
    uint64_t key;
    int8_t depth;
    bool won;
    int16_t move;
  };
  static constexpr std::size_t threatTableEntries = std::size_t{1} << 16;
  std::vector<ThreatEntry> threatTable_;
  int threatRootPly_ = 0;

  SearchBoard board_;
  struct Free {
    void operator()(void* memory) const { std::free(memory); }
  };
  std::unique_ptr<Entry[], Free> table_;
  uint64_t tableMask_ = 0;
  uint8_t generation_ = 0;
  bool tablesExactFive_ = false;
  SearchSettings settings_;
  uint64_t nodes_ = 0;
  int64_t started_ms_ = 0;
  bool stopped_ = false;
  int64_t phaseEnd_ms_ = 0;  // when the current part of the search ends, 0 for the budget's end
  int extensionsLeft_ = 0;
  Move moves_[maxPly][cellCount];
  int32_t rootScores_[cellCount];
  int16_t killers_[maxPly][2];
  int32_t history_[2][cellCount];
};

}  // namespace GOMOKU_ENGINE_NAMESPACE
