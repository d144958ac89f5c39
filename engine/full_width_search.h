// The full-width search: negamax with principal-variation windows over
// threat-ordered candidates, the table's results and moves, killers and a
// history of good moves for the order, forced replies to fours played
// without using up depth, only the defences and counter-fours searched
// against an open three, and a win by fours looked for at the leaves.
#pragma once

#include <cstdint>

#include "search_board.h"
#include "search_types.h"
#include "threat_search.h"
#include "time_manager.h"
#include "transposition_table.h"

namespace GOMOKU_ENGINE_NAMESPACE {

class FullWidthSearch {
 public:
  FullWidthSearch(SearchBoard& board, TimeManager& time, TranspositionTable& table, ThreatSearch& threats);

  // Before each move: what the order learnt in the last one is forgotten.
  void Start(const SearchSettings& settings);
  // Every candidate at the root, best first by their order.
  int RootMoves(ScoredMove* moves);
  // One iteration over the root's moves in their order: the best score,
  // its move in best, and each move's score in scores unless the search
  // stopped first.
  int Iterate(int depth, const ScoredMove* moves, int count, int32_t* scores, int& best);

 private:
  int Negamax(int depth, int alpha, int beta, int ply);
  int Quiesce(int ply);
  int Evaluate() const;
  int GenerateMoves(ScoredMove* moves, int ply, int ttMove, bool atRoot, int depth);
  int OrderValue(int s, int index) const;

  SearchBoard& board_;
  TimeManager& time_;
  TranspositionTable& table_;
  ThreatSearch& threats_;
  const SearchSettings* settings_ = nullptr;
  int extensionsLeft_ = 0;
  ScoredMove moves_[maxPly][cellCount];
  int16_t killers_[maxPly][2];
  int32_t history_[2][cellCount];
};

}  // namespace GOMOKU_ENGINE_NAMESPACE
