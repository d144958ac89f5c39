#include "full_width_search.h"

#include <algorithm>
#include <cstring>

namespace GOMOKU_ENGINE_NAMESPACE {

namespace {

constexpr uint32_t Mix32(uint32_t z) {
  z ^= z >> 16;
  z *= 0x7FEB352Du;
  z ^= z >> 15;
  z *= 0x846CA68Bu;
  return z ^ (z >> 16);
}

}  // namespace

FullWidthSearch::FullWidthSearch(SearchBoard& board, TimeManager& time, TranspositionTable& table,
                                 ThreatSearch& threats)
    : board_(board), time_(time), table_(table), threats_(threats) {}

void FullWidthSearch::Start(const SearchSettings& settings) {
  settings_ = &settings;
  std::memset(killers_, 0xFF, sizeof killers_);
  std::memset(history_, 0, sizeof history_);
}

int FullWidthSearch::OrderValue(int s, int index) const {
  const int own = board_.Value(s, index);
  const int other = board_.Value(1 - s, index);
  return own + other * 7 / 8 + (history_[s][index] >> 4);
}

int FullWidthSearch::Evaluate() const {
  // The initiative is in the weights: the side to move's threats weigh
  // more than the same threats of the side that waits.
  return std::clamp(board_.Evaluation(), -provenScore + 1, provenScore - 1);
}

int FullWidthSearch::RootMoves(ScoredMove* moves) { return GenerateMoves(moves, 0, -1, true, 0); }

int FullWidthSearch::GenerateMoves(ScoredMove* moves, int ply, int ttMove, bool atRoot, int depth) {
  const int s = SearchSide(board_.ToMove());
  const int o = 1 - s;
  int count = 0;
  const auto add = [&](int index) {
    int order = OrderValue(s, index);
    if (index == ttMove) order += 1 << 24;
    if (index == killers_[ply][0]) order += 1 << 20;
    if (index == killers_[ply][1]) order += 1 << 19;
    if (atRoot) order += static_cast<int>(Mix32(settings_->tieBreak ^ static_cast<uint32_t>(index)) & 3);
    moves[count++] = ScoredMove{static_cast<int16_t>(index), order};
  };

  if (!board_.DoubleFours(o).Empty()) {
    // The other side makes two fives at its next stone unless this one
    // stops it, or makes a four of its own first. The defences are among
    // the cells where either of its stones would count in those lines.
    CellSet tried{};
    bool anyDefence = false;
    const auto tryDefence = [&](int index) {
      if (tried.Has(index)) return;
      tried.Add(index);
      board_.Make(index);
      const bool stops = board_.DoubleFours(o).Empty() || !board_.Fives(s).Empty();
      board_.Unmake();
      if (stops) {
        add(index);
        anyDefence = true;
      }
    };
    board_.DefenceCells(o).ForEach(tryDefence);
    board_.Fours(s).ForEach([&](int index) {
      if (!tried.Has(index)) {
        tried.Add(index);
        add(index);
      }
    });
    // Lost unless a four wins: the threats' cells are searched to say how soon.
    if (!anyDefence) board_.DoubleFours(o).ForEach(add);
  } else {
    board_.Near().ForEach(add);
    if (count == 0) {
      // An empty board, or one with no cell near a stone.
      const int centre = CellIndex(centreCell);
      if (board_.IsEmpty(centre)) {
        add(centre);
      } else {
        for (int index = 0; index < cellCount && count == 0; ++index) {
          if (board_.IsEmpty(index)) add(index);
        }
      }
    }
  }
  // Fewer candidates the nearer the leaves.
  const int limit =
      atRoot ? count : std::min(settings_->moveLimit, settings_->limitBase + settings_->limitPerDepth * depth);
  if (count > limit) {
    std::partial_sort(moves, moves + limit, moves + count, Earlier);
    count = limit;
  } else {
    std::sort(moves, moves + count, Earlier);
  }
  return count;
}

int FullWidthSearch::Quiesce(int ply) {
  const int s = SearchSide(board_.ToMove());
  int first;
  if (settings_->leafFourNodes > 0 && !board_.Fours(s).Empty() &&
      threats_.FourWin(ply, 12, settings_->leafFourNodes, first)) {
    return WinIn(ply + 12);
  }
  return Evaluate();
}

int FullWidthSearch::Negamax(int depth, int alpha, int beta, int ply) {
  if (time_.Stopping()) return 0;
  time_.CountNode();
  const int s = SearchSide(board_.ToMove());
  const int o = 1 - s;
  if (!board_.Fives(s).Empty()) return WinIn(ply + 1);
  const CellSet& threats = board_.Fives(o);
  const int blocks = threats.Count();
  if (blocks >= 2) return -WinIn(ply + 2);
  if (ply >= maxPly - 4) return Evaluate();
  // No result can beat a win at the next stone but one.
  alpha = std::max(alpha, -WinIn(ply + 2));
  beta = std::min(beta, WinIn(ply + 3));
  if (alpha >= beta) return alpha;

  if (blocks == 1) {
    // The only move; it costs no depth, since it changes nothing else.
    board_.Make(threats.First());
    const int score = -Negamax(depth, -beta, -alpha, ply + 1);
    board_.Unmake();
    return score;
  }
  if (board_.TwoFivesCell(s) >= 0) return WinIn(ply + 3);
  if (depth <= 0) return Quiesce(ply);

  const uint64_t hash = board_.Hash();
  int ttMove = -1;
  if (const TranspositionTable::Entry* entry = table_.Probe(hash); entry != nullptr) {
    ttMove = entry->move;
    const int score = TranspositionTable::Score(*entry, ply);
    // A proven result holds at any depth.
    if (entry->depth >= depth || Proven(score)) {
      if (entry->bound == BoundExact) return score;
      if (entry->bound == BoundLower && score >= beta) return score;
      if (entry->bound == BoundUpper && score <= alpha) return score;
    }
  }

  const int count = GenerateMoves(moves_[ply], ply, ttMove, false, depth);
  if (count == 0) return 0;
  const int alphaAtStart = alpha;
  int best = -infinity;
  int bestMove = -1;
  for (int i = 0; i < count; ++i) {
    const int index = moves_[ply][i].index;
    const bool quiet = board_.Threat(s, index) < ThreatFour && board_.Threat(o, index) < ThreatOpenThree;
    board_.Make(index);
    // A three that threatens an open four leaves the other side a few
    // answers: it costs no depth, up to a few per line.
    int newDepth = depth - 1;
    const bool extended = extensionsLeft_ > 0 && !board_.DoubleFours(s).Empty() && board_.Fives(s).Empty();
    if (extended) {
      ++newDepth;
      --extensionsLeft_;
    }
    int score;
    if (i == 0) {
      score = -Negamax(newDepth, -beta, -alpha, ply + 1);
    } else {
      const int reduction =
          depth >= 3 && i >= settings_->lmrFirst && quiet && !extended ? (i >= settings_->lmrSecond ? 2 : 1) : 0;
      score = -Negamax(newDepth - reduction, -alpha - 1, -alpha, ply + 1);
      if (score > alpha && reduction > 0) score = -Negamax(newDepth, -alpha - 1, -alpha, ply + 1);
      if (score > alpha && score < beta) score = -Negamax(newDepth, -beta, -alpha, ply + 1);
    }
    if (extended) ++extensionsLeft_;
    board_.Unmake();
    if (time_.Stopped()) return 0;
    if (score > best) {
      best = score;
      bestMove = index;
      if (score > alpha) {
        alpha = score;
        if (alpha >= beta) {
          if (quiet && killers_[ply][0] != index) {
            killers_[ply][1] = killers_[ply][0];
            killers_[ply][0] = static_cast<int16_t>(index);
          }
          history_[s][index] += depth * depth;
          break;
        }
      }
    }
  }
  const Bound bound = best >= beta ? BoundLower : best > alphaAtStart ? BoundExact : BoundUpper;
  table_.Store(hash, depth, best, bound, bestMove, ply);
  return best;
}

int FullWidthSearch::Iterate(int depth, const ScoredMove* moves, int count, int32_t* scores, int& best) {
  int alpha = -infinity;
  const int beta = infinity;
  int bestScore = -infinity;
  const int s = SearchSide(board_.ToMove());
  for (int i = 0; i < count; ++i) {
    const int index = moves[i].index;
    board_.Make(index);
    extensionsLeft_ = settings_->threeExtensions;
    int score;
    if (i == 0) {
      score = -Negamax(depth - 1, -beta, -alpha, 1);
    } else {
      score = -Negamax(depth - 1, -alpha - 1, -alpha, 1);
      if (score > alpha && !time_.Stopped()) score = -Negamax(depth - 1, -beta, -alpha, 1);
    }
    board_.Unmake();
    if (time_.Stopped()) break;
    scores[index] = score;
    if (score > bestScore) {
      bestScore = score;
      best = index;
      alpha = std::max(alpha, score);
      history_[s][index] += depth * depth;
    }
  }
  return bestScore;
}

}  // namespace GOMOKU_ENGINE_NAMESPACE
