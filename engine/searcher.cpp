#include "searcher.h"

#include <algorithm>

namespace GOMOKU_ENGINE_NAMESPACE {

Searcher::Searcher(std::size_t tableBytes)
    : table_(tableBytes), threats_(board_, time_), fullWidth_(board_, time_, table_, threats_) {}

void Searcher::ResizeTable(std::size_t tableBytes) { table_.Resize(tableBytes); }

void Searcher::ClearTable() {
  table_.Clear();
  threats_.Clear();
}

uint32_t Searcher::PhaseNodes(uint64_t wanted) const {
  const uint64_t left = time_.NodesLeft(wanted + reserve_);
  return static_cast<uint32_t>(std::min(wanted, left > reserve_ ? left - reserve_ : 0));
}

int Searcher::DropLosingMoves(int count, int64_t phase_ms) {
  time_.BeginPhase(phase_ms);
  int kept = 0;
  // At least 200 positions a move unless that would take more than a third
  // of the cap: a small cap is better spent on the full-width search.
  const auto moves = static_cast<uint32_t>(std::max(count, 1));
  uint32_t wanted = settings_.rootThreatNodes / 2 / moves;
  const uint64_t cap = settings_.limits.maxNodes;
  if (cap == 0 || uint64_t{200} * moves <= cap / 3) wanted = std::max<uint32_t>(wanted, 200);
  const uint32_t share = PhaseNodes(uint64_t{wanted} * moves) / moves;
  for (int i = 0; i < count && share > 0; ++i) {
    const ScoredMove move = rootMoves_[i];
    board_.Make(move.index);
    int ignored;
    const bool loses = threats_.ThreatWin(1, settings_.threatDepth, share, ignored);
    board_.Unmake();
    if (!loses) rootMoves_[kept++] = move;
  }
  time_.EndPhase();
  return kept > 0 && share > 0 ? kept : count;
}

int Searcher::DefendInRounds(int count, int64_t end_ms, uint64_t foundNodes) {
  time_.BeginPhase(end_ms);
  // A move that does not stop the threat mostly loses to the same win,
  // found again in about as many positions; one that stops it takes a whole
  // share. Cheap checks of every move first, then larger ones of the moves
  // still standing, so that the time goes to the moves that may defend.
  const uint64_t enough = std::max<uint64_t>(4 * foundNodes, firstDefenceShare);
  int kept = count;
  for (uint64_t share = firstDefenceShare;; share *= 4) {
    int standing = 0;
    int lost = 0;
    for (int i = 0; i < kept; ++i) {
      const ScoredMove move = rootMoves_[i];
      bool loses = false;
      if (!time_.Stopped()) {
        board_.Make(move.index);
        int ignored;
        const auto nodes = static_cast<uint32_t>(std::min<uint64_t>(share, timedThreatNodes));
        loses = threats_.ThreatWin(1, settings_.threatDepth, nodes, ignored);
        board_.Unmake();
      }
      if (loses) {
        lostMoves_[lost++] = move;
      } else {
        rootMoves_[standing++] = move;
      }
    }
    // If every move left loses, those that held out longest are searched.
    if (standing == 0) {
      std::copy(lostMoves_, lostMoves_ + lost, rootMoves_);
      break;
    }
    std::copy(lostMoves_, lostMoves_ + lost, rootMoves_ + standing);
    kept = standing;
    if (time_.Stopped() || share >= enough) break;
  }
  time_.EndPhase();
  return kept;
}

void Searcher::ExpectedLine(int first, SearchReport& report) {
  report.line[0] = CellAt(first);
  report.lineLength = 1;
  bool five = board_.Fives(SearchSide(board_.ToMove())).Has(first);
  board_.Make(first);
  int made = 1;
  // The table's moves from there on, a five taken where there is one, up to
  // the first five or the first position the table does not hold.
  while (!five && report.lineLength < SearchReport::maxLine) {
    const int s = SearchSide(board_.ToMove());
    five = !board_.Fives(s).Empty();
    const TranspositionTable::Entry* entry = five ? nullptr : table_.Probe(board_.Hash());
    const int next = five ? board_.Fives(s).First() : entry != nullptr ? entry->move : -1;
    if (next < 0 || next >= cellCount || !board_.IsEmpty(next)) break;
    report.line[report.lineLength++] = CellAt(next);
    board_.Make(next);
    ++made;
  }
  while (made-- > 0) board_.Unmake();
}

Cell Searcher::Choose(const GameState& game, const SearchSettings& settings, SearchReport& report) {
  settings_ = settings;
  time_.Start(settings.limits, settings.clock);
  table_.NextMove();
  fullWidth_.Start(settings_);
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
    report.nodes = time_.Nodes();
    report.score = score;
    report.forcedWin = forced;
    ExpectedLine(index, report);
    return CellAt(index);
  };
  if (!board_.Fives(s).Empty()) return done(board_.Fives(s).First(), WinIn(1), true);
  if (!board_.Fives(o).Empty()) {
    const int block = board_.Fives(o).First();
    return done(block, board_.Fives(o).Count() >= 2 ? -WinIn(2) : 0, false);
  }
  int moveCount = fullWidth_.RootMoves(rootMoves_);
  // Under a cap on positions the threat searches leave the first full-width
  // iteration its positions, about one a root move and its leaf's fours;
  // where half the cap cannot pay for every root move, only the best
  // ordered ones that it can are searched, so that the iteration ends.
  reserve_ = 0;
  if (settings.limits.maxNodes > 0) {
    const uint64_t perMove = settings.leafFourNodes + 2;
    const auto affordable = static_cast<int>(std::max<uint64_t>(1, settings.limits.maxNodes / 2 / perMove));
    moveCount = std::min(moveCount, affordable);
    reserve_ = static_cast<uint64_t>(moveCount) * perMove;
  }
  int first = -1;
  if (const uint32_t nodes = PhaseNodes(settings.rootFourNodes); nodes > 0 && threats_.FourWin(0, maxPly, nodes, first)) {
    return done(first, provenScore + 1, true);
  }
  // On the clock, each threat search at the root gets at most its share of
  // the time; by nodes alone, only its node budget, so that it replays.
  int64_t phase_ms = settings.limits.maxNodes == 0 ? settings.limits.budget_ms / settings.threatTimeShare : 0;
  // With no count of positions, a phase always has an end of its own.
  if (settings.threatsByTime) phase_ms = std::max<int64_t>(phase_ms, 1);
  // Bounded by their shares of the time alone, they take what the move
  // can give them.
  const uint32_t threatNodes = settings.threatsByTime ? timedThreatNodes : settings.rootThreatNodes;
  if (const uint32_t nodes = PhaseNodes(threatNodes); nodes > 0 && !time_.Stopped()) {
    time_.BeginPhase(phase_ms);
    const bool won = threats_.ThreatWin(0, settings.threatDepth, nodes, first);
    time_.EndPhase();
    if (won) return done(first, provenScore + 1, true);
  }
  // Whether the other side has a win by threats if this side lets it: then
  // the moves that leave it one are searched only if every move does.
  bool threatened = false;
  uint64_t threatFoundNodes = 0;
  if (const uint32_t nodes = PhaseNodes(threatNodes / 2); nodes > 0 && !time_.Stopped()) {
    board_.PassTurn();
    time_.BeginPhase(phase_ms > 0 ? 2 * phase_ms : 0);
    const uint64_t before = time_.Nodes();
    threatened = threats_.ThreatWin(0, settings.threatDepth, nodes, first);
    threatFoundNodes = time_.Nodes() - before;
    time_.EndPhase();
    board_.PassTurn();
  }
  time_.EndPhase();

  if (threatened) {
    moveCount = settings.threatsByTime ? DefendInRounds(moveCount, 3 * phase_ms, threatFoundNodes)
                                       : DropLosingMoves(moveCount, phase_ms > 0 ? 3 * phase_ms : 0);
  }
  int best = rootMoves_[0].index;
  int bestScore = 0;
  const int depthLimit = settings.limits.maxDepth > 0 ? std::min(settings.limits.maxDepth, maxDepth) : maxDepth;
  for (int depth = 1; depth <= depthLimit; ++depth) {
    int iterationBest = best;
    // The best move so far is searched first, then the others by their
    // last scores.
    for (int i = 0; i < moveCount; ++i) {
      ScoredMove& move = rootMoves_[i];
      move.order = move.index == best ? infinity : depth == 1 ? move.order : rootScores_[move.index];
    }
    if (depth > 1) std::sort(rootMoves_, rootMoves_ + moveCount, Earlier);
    time_.HoldClock(depth == 1);
    const int score = fullWidth_.Iterate(depth, rootMoves_, moveCount, rootScores_, iterationBest);
    time_.HoldClock(false);
    if (time_.Stopped()) {
      // A move that beat the last iteration's best before the stop is kept.
      if (iterationBest != best && rootScores_[iterationBest] > bestScore) best = iterationBest;
      break;
    }
    best = iterationBest;
    bestScore = score;
    report.depth = depth;
    if (Proven(bestScore) || !time_.NextIteration(best, bestScore, moveCount == 1)) break;
  }
  return done(best, bestScore, bestScore > provenScore);
}

}  // namespace GOMOKU_ENGINE_NAMESPACE
