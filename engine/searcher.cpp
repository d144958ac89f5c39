#include "searcher.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace GOMOKU_ENGINE_NAMESPACE {

namespace {

constexpr int infinity = winScore + 1;
constexpr int provenScore = winScore - 1000;

enum Bound : uint8_t { BoundNone, BoundUpper, BoundLower, BoundExact };

constexpr int WinIn(int ply) { return winScore - ply; }

constexpr uint32_t Mix32(uint32_t z) {
  z ^= z >> 16;
  z *= 0x7FEB352Du;
  z ^= z >> 15;
  z *= 0x846CA68Bu;
  return z ^ (z >> 16);
}

// Higher order first, equal ones by cell: the same order from any standard
// library's sort, so that a seed replays a game in the browser too.
constexpr auto Earlier = [](const auto& a, const auto& b) {
  return a.order != b.order ? a.order > b.order : a.index < b.index;
};

// Proven results are stored as distances from the node, not the root.
int ToTable(int score, int ply) {
  return score > provenScore ? score + ply : score < -provenScore ? score - ply : score;
}
int FromTable(int score, int ply) {
  return score > provenScore ? score - ply : score < -provenScore ? score + ply : score;
}

}  // namespace

Searcher::Searcher(std::size_t tableBytes) : threatTable_(threatTableEntries) { ResizeTable(tableBytes); }

void Searcher::ResizeTable(std::size_t tableBytes) {
  std::size_t entries = 1;
  while (entries * 2 * sizeof(Entry) <= tableBytes) entries *= 2;
  // The old table goes first, and the new one comes from calloc: a large
  // one is mapped zero pages, which take memory only as the search writes
  // them, so a table resized to a smaller limit never holds both at once.
  table_.reset();
  table_.reset(static_cast<Entry*>(std::calloc(entries, sizeof(Entry))));
  if (table_ == nullptr) {
    entries = 1;
    table_.reset(static_cast<Entry*>(std::calloc(entries, sizeof(Entry))));
  }
  tableMask_ = entries - 1;
}

void Searcher::ClearTable() {
  std::memset(table_.get(), 0, (tableMask_ + 1) * sizeof(Entry));
  std::fill(threatTable_.begin(), threatTable_.end(), ThreatEntry{});
}

Searcher::Entry* Searcher::Probe(uint64_t hash) {
  Entry& entry = table_[hash & tableMask_];
  return entry.bound != BoundNone && entry.lock == static_cast<uint32_t>(hash >> 32) ? &entry : nullptr;
}

void Searcher::Store(uint64_t hash, int depth, int score, int bound, int move, int ply) {
  Entry& entry = table_[hash & tableMask_];
  const auto lock = static_cast<uint32_t>(hash >> 32);
  // Deeper results stay unless they are from an earlier move of the game.
  if (entry.lock != lock && entry.generation == generation_ && entry.depth > depth) return;
  if (entry.lock == lock && move < 0) move = entry.move;
  entry = Entry{lock,
                static_cast<int16_t>(ToTable(score, ply)),
                static_cast<int16_t>(move),
                static_cast<int8_t>(depth),
                static_cast<uint8_t>(bound),
                generation_};
}

bool Searcher::Stopping() {
  if (stopped_) return true;
  const SearchLimits& limits = settings_.limits;
  if (limits.maxNodes != 0 && nodes_ >= limits.maxNodes) {
    stopped_ = true;
  } else if (limits.budget_ms > 0 && settings_.clock.now_ms != nullptr && (nodes_ & 255) == 0) {
    const int64_t elapsed_ms = settings_.clock.now_ms(settings_.clock.context) - started_ms_;
    stopped_ = elapsed_ms >= limits.budget_ms || (phaseEnd_ms_ > 0 && elapsed_ms >= phaseEnd_ms_);
  }
  return stopped_;
}

int Searcher::OrderValue(int s, int index) const {
  const int own = board_.Value(s, index);
  const int other = board_.Value(1 - s, index);
  return own + other * 7 / 8 + (history_[s][index] >> 4);
}

int Searcher::Evaluate() const {
  // The initiative is in the weights: the side to move's threats weigh
  // more than the same threats of the side that waits.
  return std::clamp(board_.Evaluation(), -provenScore + 1, provenScore - 1);
}

Searcher::ThreatStep Searcher::StartThreatStep(uint32_t& budget, int& first) {
  if (budget == 0 || Stopping()) return ThreatStep{ThreatStep::Stopped, 0, 0, 0};
  --budget;
  ++nodes_;
  const int s = SearchSide(board_.ToMove());
  const int o = 1 - s;
  if (!board_.Fives(s).Empty()) {
    first = board_.Fives(s).First();
    return ThreatStep{ThreatStep::Won, s, o, 0};
  }
  return ThreatStep{ThreatStep::GoOn, s, o, board_.Fives(o).Count()};
}

bool Searcher::FindFourWin(int ply, int depth, uint32_t& budget, int& first) {
  const ThreatStep step = StartThreatStep(budget, first);
  if (step.outcome != ThreatStep::GoOn) return step.outcome == ThreatStep::Won;
  const int s = step.attacker;
  const int o = step.defender;
  const int defenderFives = step.defenderFives;
  if (defenderFives >= 2 || depth <= 0 || ply >= maxPly - 2) return false;
  // Fours first by what they make with the rest, then those nearer the
  // attack's last stone: a win by fours is a line of stones close together.
  Move* candidates = moves_[ply];
  int count = 0;
  const int last = board_.MoveBack(1);
  const Cell lastCell = last >= 0 ? CellAt(last) : centreCell;
  board_.Fours(s).ForEach([&](int index) {
    if (defenderFives == 1 && !board_.Fives(o).Has(index)) return;
    const Cell cell = CellAt(index);
    const int distance = std::max(std::abs(cell.column - lastCell.column), std::abs(cell.row - lastCell.row));
    candidates[count++] = Move{static_cast<int16_t>(index), board_.Threat(s, index) * 64 - distance};
  });
  std::sort(candidates, candidates + count, Earlier);
  for (int i = 0; i < count; ++i) {
    const int index = candidates[i].index;
    board_.Make(index);
    const int fives = board_.Fives(s).Count();
    bool won = fives >= 2;
    if (fives == 1) {
      board_.Make(board_.Fives(s).First());
      int ignored;
      won = FindFourWin(ply + 2, depth - 2, budget, ignored);
      board_.Unmake();
    }
    board_.Unmake();
    if (won) {
      first = index;
      return true;
    }
    if (budget == 0 || stopped_) return false;
  }
  return false;
}

int Searcher::ThreatMoves(int ply, bool attacking) {
  const int s = SearchSide(board_.ToMove());
  const int o = 1 - s;
  Move* moves = moves_[ply];
  int count = 0;
  CellSet wanted{};
  if (attacking) {
    // Fours, and threes too unless the other side already threatens an
    // open four, which a three does not stop.
    wanted = board_.Fours(s);
    if (board_.DoubleFours(o).Empty()) {
      for (int w = 0; w < CellSet::wordCount; ++w) wanted.words[w] |= board_.OpenThrees(s).words[w];
    }
  } else {
    // Against an open three: the cells where the attacker's stone would
    // count in its lines, and every four of the defender's.
    wanted = board_.DefenceCells(o);
    for (int w = 0; w < CellSet::wordCount; ++w) wanted.words[w] |= board_.Fours(s).words[w];
  }
  const int last = board_.MoveBack(attacking ? 1 : 0);
  const Cell lastCell = last >= 0 ? CellAt(last) : centreCell;
  const int before = board_.MoveBack(3);
  const Cell beforeCell = before >= 0 ? CellAt(before) : lastCell;
  const bool continuing = attacking && ply > threatRootPly_ + 1 && last >= 0;
  wanted.ForEach([&](int index) {
    const Cell cell = CellAt(index);
    const int distance = std::max(std::abs(cell.column - lastCell.column), std::abs(cell.row - lastCell.row));
    // A three further on builds on the attack's last stones.
    if (continuing && !board_.Fours(s).Has(index)) {
      const int beforeDistance =
          std::max(std::abs(cell.column - beforeCell.column), std::abs(cell.row - beforeCell.row));
      if (std::min(distance, beforeDistance) > 3) return;
    }
    const int order = attacking ? board_.Threat(s, index) * 256 + board_.Value(s, index) / 16 - 8 * distance
                                : board_.Value(o, index) + board_.Value(s, index) / 2;
    moves[count++] = Move{static_cast<int16_t>(index), order};
  });
  std::sort(moves, moves + count, Earlier);
  return count;
}

bool Searcher::ThreatWin(int ply, int depth, uint32_t& budget, int& first) {
  const ThreatStep step = StartThreatStep(budget, first);
  if (step.outcome != ThreatStep::GoOn) return step.outcome == ThreatStep::Won;
  const int s = step.attacker;
  const int o = step.defender;
  const int defenderFives = step.defenderFives;
  if (defenderFives >= 2 || ply >= maxPly - 2) return false;
  if (defenderFives == 1) {
    // A four of the defender's: blocked, and the defender moves again.
    first = board_.Fives(o).First();
    board_.Make(first);
    const bool won = ThreatHolds(ply + 1, depth - 1, budget);
    board_.Unmake();
    return won;
  }
  bool doubleFour = false;
  board_.DoubleFours(s).ForEach([&](int index) {
    if (doubleFour) return;
    board_.Make(index);
    if (board_.Fives(s).Count() >= 2) {
      doubleFour = true;
      first = index;
    }
    board_.Unmake();
  });
  if (doubleFour) return true;
  if (depth <= 0) return false;
  ThreatEntry& entry = threatTable_[board_.Hash() & (threatTable_.size() - 1)];
  if (entry.key == board_.Hash()) {
    if (entry.won) {
      first = entry.move;
      return true;
    }
    if (entry.depth >= depth) return false;
  }
  const int count = ThreatMoves(ply, true);
  for (int i = 0; i < count; ++i) {
    const int index = moves_[ply][i].index;
    board_.Make(index);
    const bool won = ThreatHolds(ply + 1, depth - 1, budget);
    board_.Unmake();
    if (won) {
      first = index;
      entry = ThreatEntry{board_.Hash(), static_cast<int8_t>(depth), true, static_cast<int16_t>(index)};
      return true;
    }
    if (budget == 0 || stopped_) return false;
  }
  entry = ThreatEntry{board_.Hash(), static_cast<int8_t>(depth), false, -1};
  return false;
}

bool Searcher::ThreatWinDeepening(int ply, uint32_t& budget, int& first) {
  // Short wins first: most are found long before the longest depth.
  for (int depth = 3; depth <= settings_.threatDepth; depth += 2) {
    threatRootPly_ = ply;
    if (ThreatWin(ply, depth, budget, first)) return true;
    if (budget == 0 || stopped_) return false;
  }
  return false;
}

bool Searcher::ThreatHolds(int ply, int depth, uint32_t& budget) {
  if (budget == 0 || Stopping()) return false;
  --budget;
  ++nodes_;
  const int s = SearchSide(board_.ToMove());  // the defender
  const int o = 1 - s;
  if (!board_.Fives(s).Empty()) return false;
  const int attackerFives = board_.Fives(o).Count();
  if (attackerFives >= 2) return true;
  if (ply >= maxPly - 2) return false;
  int ignored;
  if (attackerFives == 1) {
    board_.Make(board_.Fives(o).First());
    const bool won = ThreatWin(ply + 1, depth - 1, budget, ignored);
    board_.Unmake();
    return won;
  }
  // The attacker's last stone threatened nothing the defender must answer.
  if (board_.DoubleFours(o).Empty()) return false;
  const int count = ThreatMoves(ply, false);
  for (int i = 0; i < count; ++i) {
    board_.Make(moves_[ply][i].index);
    const bool won = ThreatWin(ply + 1, depth - 1, budget, ignored);
    board_.Unmake();
    if (!won) return false;
  }
  return true;
}

int Searcher::GenerateMoves(int ply, int ttMove, bool atRoot, int depth) {
  const int s = SearchSide(board_.ToMove());
  const int o = 1 - s;
  Move* moves = moves_[ply];
  int count = 0;
  const auto add = [&](int index) {
    int order = OrderValue(s, index);
    if (index == ttMove) order += 1 << 24;
    if (index == killers_[ply][0]) order += 1 << 20;
    if (index == killers_[ply][1]) order += 1 << 19;
    if (atRoot) order += static_cast<int>(Mix32(settings_.tieBreak ^ static_cast<uint32_t>(index)) & 3);
    moves[count++] = Move{static_cast<int16_t>(index), order};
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
      atRoot ? count : std::min(settings_.moveLimit, settings_.limitBase + settings_.limitPerDepth * depth);
  if (count > limit) {
    std::partial_sort(moves, moves + limit, moves + count, Earlier);
    count = limit;
  } else {
    std::sort(moves, moves + count, Earlier);
  }
  return count;
}

int Searcher::Quiesce(int ply) {
  uint32_t budget = settings_.leafFourNodes;
  const int s = SearchSide(board_.ToMove());
  int first;
  if (budget > 0 && !board_.Fours(s).Empty() && FindFourWin(ply, 12, budget, first)) return WinIn(ply + 12);
  return Evaluate();
}

int Searcher::Negamax(int depth, int alpha, int beta, int ply) {
  if (Stopping()) return 0;
  ++nodes_;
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
  bool doubleFour = false;
  board_.DoubleFours(s).ForEach([&](int index) {
    if (doubleFour) return;
    board_.Make(index);
    doubleFour = board_.Fives(s).Count() >= 2;
    board_.Unmake();
  });
  if (doubleFour) return WinIn(ply + 3);
  if (depth <= 0) return Quiesce(ply);

  const uint64_t hash = board_.Hash();
  int ttMove = -1;
  const Entry* entry = Probe(hash);
  if (entry != nullptr) {
    ttMove = entry->move;
    const int score = FromTable(entry->score, ply);
    // A proven result holds at any depth.
    const bool proven = score > provenScore || score < -provenScore;
    if (entry->depth >= depth || proven) {
      if (entry->bound == BoundExact) return score;
      if (entry->bound == BoundLower && score >= beta) return score;
      if (entry->bound == BoundUpper && score <= alpha) return score;
    }
  }

  const int count = GenerateMoves(ply, ttMove, false, depth);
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
          depth >= 3 && i >= settings_.lmrFirst && quiet && !extended ? (i >= settings_.lmrSecond ? 2 : 1) : 0;
      score = -Negamax(newDepth - reduction, -alpha - 1, -alpha, ply + 1);
      if (score > alpha && reduction > 0) score = -Negamax(newDepth, -alpha - 1, -alpha, ply + 1);
      if (score > alpha && score < beta) score = -Negamax(newDepth, -beta, -alpha, ply + 1);
    }
    if (extended) ++extensionsLeft_;
    board_.Unmake();
    if (stopped_) return 0;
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
  const int bound = best >= beta ? BoundLower : best > alphaAtStart ? BoundExact : BoundUpper;
  Store(hash, depth, best, bound, bestMove, ply);
  return best;
}

int Searcher::RootSearch(int depth, int moveCount, int& best) {
  int alpha = -infinity;
  const int beta = infinity;
  int bestScore = -infinity;
  const int s = SearchSide(board_.ToMove());
  for (int i = 0; i < moveCount; ++i) {
    const int index = moves_[0][i].index;
    board_.Make(index);
    extensionsLeft_ = settings_.threeExtensions;
    int score;
    if (i == 0) {
      score = -Negamax(depth - 1, -beta, -alpha, 1);
    } else {
      score = -Negamax(depth - 1, -alpha - 1, -alpha, 1);
      if (score > alpha && !stopped_) score = -Negamax(depth - 1, -beta, -alpha, 1);
    }
    board_.Unmake();
    if (stopped_) break;
    rootScores_[index] = score;
    if (score > bestScore) {
      bestScore = score;
      best = index;
      alpha = std::max(alpha, score);
      history_[s][index] += depth * depth;
    }
  }
  return bestScore;
}

Cell Searcher::Choose(const GameState& game, const SearchSettings& settings, SearchReport& report) {
  settings_ = settings;
  nodes_ = 0;
  stopped_ = false;
  ++generation_;
  started_ms_ = settings.clock.now_ms != nullptr ? settings.clock.now_ms(settings.clock.context) : 0;
  std::memset(killers_, 0xFF, sizeof killers_);
  std::memset(history_, 0, sizeof history_);
  // What the tables hold was found under one rule: a change of rule (the
  // brain's INFO rule) empties them.
  if (settings.limits.exactFive != tablesExactFive_) {
    ClearTable();
    tablesExactFive_ = settings.limits.exactFive;
  }
  board_.Load(game, settings.limits.exactFive);
  report = SearchReport{};
  const int s = SearchSide(board_.ToMove());
  const int o = 1 - s;

  const auto done = [&](int index, int score, bool forced) {
    report.nodes = nodes_;
    report.score = score;
    report.forcedWin = forced;
    return CellAt(index);
  };
  if (!board_.Fives(s).Empty()) return done(board_.Fives(s).First(), WinIn(1), true);
  if (!board_.Fives(o).Empty()) {
    const int block = board_.Fives(o).First();
    return done(block, board_.Fives(o).Count() >= 2 ? -WinIn(2) : 0, false);
  }
  uint32_t budget = settings.rootFourNodes;
  int first = -1;
  if (budget > 0 && FindFourWin(0, maxPly, budget, first)) return done(first, provenScore + 1, true);
  // On the clock, each threat search at the root gets at most a quarter of
  // the time; by nodes alone, only its node budget, so that it replays.
  const int64_t phase_ms = settings.limits.maxNodes == 0 ? settings.limits.budget_ms / settings.threatTimeShare : 0;
  if (settings.rootThreatNodes > 0 && !stopped_) {
    budget = settings.rootThreatNodes;
    phaseEnd_ms_ = phase_ms;
    const bool won = ThreatWinDeepening(0, budget, first);
    phaseEnd_ms_ = 0;
    if (won) return done(first, provenScore + 1, true);
    stopped_ = false;
  }
  // Whether the other side has a win by threats if this side lets it: then
  // the moves that leave it one are searched only if every move does.
  bool threatened = false;
  if (settings.rootThreatNodes > 0 && !stopped_) {
    board_.PassTurn();
    budget = settings.rootThreatNodes / 2;
    phaseEnd_ms_ = phase_ms > 0 ? 2 * phase_ms : 0;
    threatened = ThreatWinDeepening(0, budget, first);
    phaseEnd_ms_ = 0;
    board_.PassTurn();
    stopped_ = false;
  }
  stopped_ = false;

  int moveCount = GenerateMoves(0, -1, true, 0);
  if (threatened) {
    phaseEnd_ms_ = phase_ms > 0 ? 3 * phase_ms : 0;
    int kept = 0;
    const uint32_t share = std::max<uint32_t>(settings.rootThreatNodes / 2 / std::max(moveCount, 1), 200);
    for (int i = 0; i < moveCount; ++i) {
      const Move move = moves_[0][i];
      board_.Make(move.index);
      uint32_t left = share;
      int ignored;
      const bool loses = ThreatWinDeepening(1, left, ignored);
      board_.Unmake();
      if (!loses) moves_[0][kept++] = move;
    }
    stopped_ = false;
    phaseEnd_ms_ = 0;
    if (kept > 0) moveCount = kept;
  }
  int best = moves_[0][0].index;
  int bestScore = 0;
  const int depthLimit = settings.limits.maxDepth > 0 ? std::min(settings.limits.maxDepth, maxDepth) : maxDepth;
  for (int depth = 1; depth <= depthLimit; ++depth) {
    int iterationBest = best;
    // The best move so far is searched first, then the others by their
    // last scores.
    for (int i = 0; i < moveCount; ++i) {
      Move& move = moves_[0][i];
      move.order = move.index == best ? infinity : depth == 1 ? move.order : rootScores_[move.index];
    }
    if (depth > 1) {
      std::sort(moves_[0], moves_[0] + moveCount, Earlier);
    }
    const int score = RootSearch(depth, moveCount, iterationBest);
    if (stopped_) {
      // A move that beat the last iteration's best before the stop is kept.
      if (iterationBest != best && rootScores_[iterationBest] > bestScore) best = iterationBest;
      break;
    }
    best = iterationBest;
    bestScore = score;
    report.depth = depth;
    if (bestScore > provenScore || bestScore < -provenScore) break;
    // An iteration takes several times the last: one that could not finish
    // is not begun.
    if (settings.limits.budget_ms > 0 && settings.clock.now_ms != nullptr &&
        (settings.clock.now_ms(settings.clock.context) - started_ms_) * settings.iterationShare >
            settings.limits.budget_ms) {
      break;
    }
  }
  return done(best, bestScore, bestScore > provenScore);
}

}  // namespace GOMOKU_ENGINE_NAMESPACE
