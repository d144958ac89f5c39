// Wins by threats: by fours alone (VCF), each answered at its one block,
// and by fours and threes (VCT), in which the attacker to move plays only
// threats and the defender every answer that can matter.
#pragma once

#include <cstdint>
#include <vector>

#include "search_board.h"
#include "search_types.h"
#include "time_manager.h"

namespace GOMOKU_ENGINE_NAMESPACE {

class ThreatSearch {
 public:
  ThreatSearch(SearchBoard& board, TimeManager& time);
  void Clear();

  // Whether the side to move wins by fours within depth plies and nodes
  // positions; first is its first stone. ply: the board's distance from the
  // root of the search, which bounds how far a line goes.
  bool FourWin(int ply, int depth, uint32_t nodes, int& first);
  // Whether it wins by fours and threes within maxDepth plies, short wins
  // looked for first.
  bool ThreatWin(int ply, int maxDepth, uint32_t nodes, int& first);

 private:
  // The opening of both searches: a node spent from the budget, and the
  // attacker's five if it has one, else the defender's fives counted.
  struct Step {
    enum Outcome : uint8_t { Stopped, Won, GoOn } outcome;
    int attacker;
    int defender;
    int defenderFives;
  };
  Step Start(int& first);
  bool Fours(int ply, int depth, int& first);
  bool Attack(int ply, int depth, int& first);
  bool Holds(int ply, int depth);
  // Attacker's threats or defender's answers into moves_[ply], best first.
  int ThreatMoves(int ply, bool attacking);

  // By position: a proven win with its first stone, or the depth within
  // which every threat was searched and none won. Both hold whichever way
  // the search reaches the position, since the threats and answers tried
  // depend on the position alone; a search cut short stores nothing.
  struct Entry {
    uint64_t key = 0;
    int16_t move = -1;
    int16_t failedDepth = 0;  // when move < 0
  };
  static constexpr std::size_t tableEntries = std::size_t{1} << 16;

  SearchBoard& board_;
  TimeManager& time_;
  uint32_t budget_ = 0;
  std::vector<Entry> table_;
  ScoredMove moves_[maxPly][cellCount];
};

}  // namespace GOMOKU_ENGINE_NAMESPACE
