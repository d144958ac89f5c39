#include "search_board.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/board_walk.h"
#include "evaluation_weights.h"

namespace GOMOKU_ENGINE_NAMESPACE {

namespace {

// What a line adds to the order of moves: its threat, and made moves rank
// above what their lines add up to.
constexpr int16_t lineOrder[lineThreatCount] = {0, 4, 12, 40, 180, 220, 1500, 8000};
constexpr int16_t threatOrder[cellThreatCount] = {0, 0, 0, 0, 1500, 2500, 4000, 8000};

// A cell's weights by role, the side that waits at 0 and the side to move
// at 1. A stone's cell holds no threat, and so weighs nothing.
static_assert(weights::comboWaiting[0] == 0 && weights::comboToMove[0] == 0);
static_assert([] {
  bool seen[lineComboCount] = {};
  for (unsigned packed = 0; packed < packedLinesCount; ++packed) seen[LineComboOf(packed)] = true;
  for (const bool hit : seen) {
    if (!hit) return false;
  }
  return true;
}(), "every combination of four line threats has its weight");

constexpr auto MakeCellTable() {
  std::array<CellEntry, packedLinesCount> table{};
  for (unsigned packed = 0; packed < packedLinesCount; ++packed) {
    const CellThreat threat = CellThreatOf(packed);
    int order = threatOrder[threat];
    const int combo = LineComboOf(packed);
    const int16_t weight[2] = {weights::comboWaiting[combo], weights::comboToMove[combo]};
    bool four = false, openThree = false;
    for (int direction = 0; direction < directionCount; ++direction) {
      const unsigned line = (packed >> (3 * direction)) & 7;
      order += lineOrder[line];
      four |= line == LineFour || line == LineOpenFour;
      openThree |= line == LineOpenThree;
    }
    const bool five = threat == ThreatFive;
    const unsigned sets = (five ? 1u : 0u) | (threat == ThreatDoubleFour ? 2u : 0u) | (four && !five ? 4u : 0u) |
                          (openThree && !five ? 8u : 0u);
    table[packed] = CellEntry{{weight[0], weight[1]},
                              static_cast<int16_t>(order), static_cast<uint8_t>(threat), static_cast<uint8_t>(sets)};
  }
  return table;
}

constexpr uint64_t Mix(uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

constexpr auto stoneKeys = [] {
  std::array<uint64_t, 2 * cellCount> keys{};
  for (int i = 0; i < 2 * cellCount; ++i)
    keys[i] = Mix(0x243F6A8885A308D3ull + static_cast<uint64_t>(i) * 0x9E3779B97F4A7C15ull);
  return keys;
}();
constexpr uint64_t sideTwoKey = Mix(0x13198A2E03707344ull);

constexpr int nearReach = 2;

}  // namespace

constexpr std::array<CellEntry, packedLinesCount> cellTable = MakeCellTable();
static_assert(cellTable[0].order == 0 && cellTable[0].weight[0] == 0 && cellTable[0].weight[1] == 0 &&
              cellTable[0].sets == 0);

uint64_t StoneKey(int s, int index) { return stoneKeys[s * cellCount + index]; }

namespace {

// The cells within two steps of each cell, for the candidates.
const auto nearMasks = [] {
  std::array<CellSet, cellCount> masks{};
  for (int index = 0; index < cellCount; ++index) {
    const Cell cell = CellAt(index);
    for (int c = cell.column - nearReach; c <= cell.column + nearReach; ++c) {
      for (int r = cell.row - nearReach; r <= cell.row + nearReach; ++r) {
        if (c >= 1 && c <= boardSize && r >= 1 && r <= boardSize) masks[index].Add(CellIndex(c, r));
      }
    }
  }
  return masks;
}();

// The cells up to four steps away along the four lines through each cell,
// the cell itself among them: those that share a segment with it.
const auto lineMasks = [] {
  std::array<CellSet, cellCount> masks{};
  for (int index = 0; index < cellCount; ++index) {
    const Cell cell = CellAt(index);
    masks[index].Add(index);
    for (const Step step : directionStep) {
      for (const int sign : {+1, -1}) {
        for (int k = 1; k < segmentLength; ++k) {
          const int c = cell.column + sign * k * step.column, r = cell.row + sign * k * step.row;
          if (c >= 1 && c <= boardSize && r >= 1 && r <= boardSize) masks[index].Add(CellIndex(c, r));
        }
      }
    }
  }
  return masks;
}();

// Each cell's neighbours along each direction, four each way, by offset
// (-4 to 4 at 0 to 8; -1 off the board), and five away for the exact five.
struct LineCells {
  int16_t at[directionCount][2 * segmentLength + 1];
};
const auto lineCells = [] {
  std::array<LineCells, cellCount> cells{};
  for (int index = 0; index < cellCount; ++index) {
    const Cell cell = CellAt(index);
    for (int direction = 0; direction < directionCount; ++direction) {
      const Step step = directionStep[direction];
      for (int offset = -segmentLength; offset <= segmentLength; ++offset) {
        const int c = cell.column + offset * step.column, r = cell.row + offset * step.row;
        cells[index].at[direction][offset + segmentLength] =
            static_cast<int16_t>(c >= 1 && c <= boardSize && r >= 1 && r <= boardSize ? CellIndex(c, r) : -1);
      }
    }
  }
  return cells;
}();

// The cells whose keys a stone on each cell changes, those on the board
// within four along its lines, each with the place of the stone in its key;
// and, for the exact five, those five away.
struct Neighbour {
  uint16_t cell;
  uint16_t key;  // the cell's key's place in SearchBoard::keys_
  uint8_t shift;
};
// By direction.
struct Neighbours {
  int count[directionCount];
  int fiveAwayCount[directionCount];
  Neighbour at[directionCount][2 * patternReach];
  Neighbour fiveAway[directionCount][2];
};
const auto neighbours = [] {
  std::array<Neighbours, cellCount> all{};
  for (int index = 0; index < cellCount; ++index) {
    Neighbours& near = all[index];
    for (int direction = 0; direction < directionCount; ++direction) {
      for (int offset = -segmentLength; offset <= segmentLength; ++offset) {
        const int cell = lineCells[index].at[direction][segmentLength + offset];
        if (offset == 0 || cell < 0) continue;
        if (offset == -segmentLength || offset == segmentLength) {
          near.fiveAway[direction][near.fiveAwayCount[direction]++] = Neighbour{static_cast<uint16_t>(cell), 0, 0};
        } else {
          // The stone lies `offset` steps back from the cell.
          near.at[direction][near.count[direction]++] =
              Neighbour{static_cast<uint16_t>(cell), static_cast<uint16_t>(direction * cellCount + cell),
                        static_cast<uint8_t>(PatternShift(-offset))};
        }
      }
    }
  }
  return all;
}();

}  // namespace

int32_t SearchBoard::Evaluation() const {
  const int s = SearchSide(toMove_);
  int32_t value = weightSum_[s][1] - weightSum_[1 - s][0];
  // Beside the sums, whether each side has a class at all: a second double
  // three adds less than the first.
  for (int threat = ThreatNone + 1; threat < cellThreatCount; ++threat) {
    if (threatCount_[s][threat] != 0) value += weights::presentToMove[threat];
    if (threatCount_[1 - s][threat] != 0) value -= weights::presentWaiting[threat];
  }
  return value;
}

inline void SearchBoard::SetLines(int s, int index, unsigned packed, Pending& pending) {
  const unsigned old = lines_[s * cellCount + index];
  const CellEntry& before = cellTable[old];
  const CellEntry& after = cellTable[packed];
  const unsigned changed = before.sets ^ after.sets;
  *pending.log++ = LinesChange::Of(index, s, changed, old);
  lines_[s * cellCount + index] = static_cast<uint16_t>(packed);
  pending.sum[s][0] += after.weight[0] - before.weight[0];
  pending.sum[s][1] += after.weight[1] - before.weight[1];
  if (before.threat != after.threat) {
    --threatCount_[s][before.threat];
    ++threatCount_[s][after.threat];
  }
  for (unsigned kinds = changed; kinds != 0; kinds &= kinds - 1) {
    sets_[s][__builtin_ctz(kinds)].words[index >> 6] ^= uint64_t{1} << (index & 63);
  }
}

bool SearchBoard::MakesExactFive(int s, int index, int direction) const {
  const Side side = s == 0 ? Side::One : Side::Two;
  const int16_t* const at = lineCells[index].at[direction];
  int run = 1;
  for (const int sign : {+1, -1}) {
    for (int k = 1; k <= segmentLength; ++k) {
      const int cell = at[segmentLength + sign * k];
      if (cell < 0 || stones_[cell] != side) break;
      ++run;
    }
  }
  return run == segmentLength;
}

template <int s, bool exactFive, int direction>
inline void SearchBoard::ReadSide(int index, unsigned both, Pending& pending) {
  unsigned line = (both >> (4 * s)) & 7;
  if constexpr (exactFive) {
    if (line == LineFive && !MakesExactFive(s, index, direction)) line = LineNone;
  }
  constexpr int shift = 3 * direction;
  const unsigned old = lines_[s * cellCount + index];
  const unsigned was = (old >> shift) & 7;
  if (line == was) return;
  const unsigned packed = (old & ~(7u << shift)) | line << shift;
  if (line <= LineOpenTwo && was <= LineOpenTwo) {
    // Twos alone make no class and no set: only the weights change.
    *pending.log++ = LinesChange::Of(index, s, 0, old);
    lines_[s * cellCount + index] = static_cast<uint16_t>(packed);
    const CellEntry& before = cellTable[old];
    const CellEntry& after = cellTable[packed];
    pending.sum[s][0] += after.weight[0] - before.weight[0];
    pending.sum[s][1] += after.weight[1] - before.weight[1];
  } else {
    SetLines(s, index, packed, pending);
  }
}

template <bool exactFive, int direction>
inline void SearchBoard::ReadLine(int index, Pending& pending) {
  const unsigned both = LinePatterns(keys_[direction * cellCount + index], exactFive);
  ReadSide<0, exactFive, direction>(index, both, pending);
  ReadSide<1, exactFive, direction>(index, both, pending);
}

template <bool exactFive>
inline void SearchBoard::ReadAnyLine(int index, int direction, Pending& pending) {
  static_assert(directionCount == 4);
  switch (direction) {
    case 0: ReadLine<exactFive, 0>(index, pending); break;
    case 1: ReadLine<exactFive, 1>(index, pending); break;
    case 2: ReadLine<exactFive, 2>(index, pending); break;
    default: ReadLine<exactFive, 3>(index, pending); break;
  }
}

template <bool exactFive, int direction>
inline void SearchBoard::PlaceInLine(int index, unsigned code, Pending& pending) {
  const Neighbours& near = neighbours[index];
  for (int k = 0; k < near.count[direction]; ++k) {
    const Neighbour n = near.at[direction][k];
    uint16_t& key = keys_[n.key];
    key = static_cast<uint16_t>(key + (code << n.shift));
    if (stones_[n.cell] == Side::None) ReadLine<exactFive, direction>(n.cell, pending);
  }
  if constexpr (exactFive) {
    // A stone five away may turn a cell's five into an overline.
    for (int k = 0; k < near.fiveAwayCount[direction]; ++k) {
      const Neighbour n = near.fiveAway[direction][k];
      if (stones_[n.cell] == Side::None) ReadLine<exactFive, direction>(n.cell, pending);
    }
  }
}

template <bool exactFive>
inline void SearchBoard::PlaceInLines(int index, unsigned code, Pending& pending) {
  PlaceInLine<exactFive, 0>(index, code, pending);
  PlaceInLine<exactFive, 1>(index, code, pending);
  PlaceInLine<exactFive, 2>(index, code, pending);
  PlaceInLine<exactFive, 3>(index, code, pending);
}

inline void SearchBoard::Apply(const Pending& pending) {
  changeCount_ = static_cast<int>(pending.log - changes_);
  for (int s = 0; s < 2; ++s) {
    for (int role = 0; role < 2; ++role) weightSum_[s][role] += pending.sum[s][role];
  }
}

void SearchBoard::Rebuild() {
  std::memset(lines_, 0, sizeof lines_);
  std::memset(sets_, 0, sizeof sets_);
  std::memset(&near_, 0, sizeof near_);
  std::memset(&occupied_, 0, sizeof occupied_);
  std::memset(weightSum_, 0, sizeof weightSum_);
  std::memset(threatCount_, 0, sizeof threatCount_);
  // Every cell starts with no threat, the stones' cells included.
  threatCount_[0][ThreatNone] = threatCount_[1][ThreatNone] = cellCount;
  hash_ = toMove_ == Side::Two ? sideTwoKey : 0;
  for (int index = 0; index < cellCount; ++index) {
    const Side owner = stones_[index];
    if (owner == Side::None) continue;
    occupied_.Add(index);
    hash_ ^= StoneKey(SearchSide(owner), index);
    for (int w = 0; w < CellSet::wordCount; ++w) near_.words[w] |= nearMasks[index].words[w];
  }
  for (int w = 0; w < CellSet::wordCount; ++w) near_.words[w] &= ~occupied_.words[w];
  for (int index = 0; index < cellCount; ++index) {
    for (int direction = 0; direction < directionCount; ++direction) {
      unsigned key = 0;
      for (int offset = -patternReach; offset <= patternReach; ++offset) {
        if (offset == 0) continue;
        const int cell = lineCells[index].at[direction][segmentLength + offset];
        const unsigned code = cell < 0 ? unsigned{PatternWall} : static_cast<unsigned>(stones_[cell]);
        key |= code << PatternShift(offset);
      }
      keys_[direction * cellCount + index] = static_cast<uint16_t>(key);
    }
  }
  // Built from the stones, with nothing to undo.
  changeCount_ = 0;
  for (int index = 0; index < cellCount; ++index) {
    if (stones_[index] != Side::None) continue;
    Pending pending{changes_, {}};
    for (int direction = 0; direction < directionCount; ++direction) {
      if (exactFive_) {
        ReadAnyLine<true>(index, direction, pending);
      } else {
        ReadAnyLine<false>(index, direction, pending);
      }
    }
    Apply(pending);
    changeCount_ = 0;
  }
}

void SearchBoard::Load(const GameState& game, bool exactFive) {
  MakeLinePatterns();
  exactFive_ = exactFive;
  toMove_ = game.sideToMove;
  for (int index = 0; index < cellCount; ++index) {
    const Cell cell = CellAt(index);
    stones_[index] = game.board[cell.column][cell.row];
  }
  undoCount_ = 0;
  Rebuild();
}

void SearchBoard::Make(int index) {
  const Side mover = toMove_;
  const int s = SearchSide(mover);
  Undo& undo = undo_[undoCount_++];
  undo.index = static_cast<int16_t>(index);
  undo.firstChange = changeCount_;
  std::memcpy(undo.weightSum, weightSum_, sizeof weightSum_);
  std::memcpy(undo.threatCount, threatCount_, sizeof threatCount_);
  undo.near = near_;
  stones_[index] = mover;
  occupied_.Add(index);
  // The changes go by a local pointer and the sums by locals, to be kept
  // in registers and not read again after every store.
  Pending pending{changes_ + changeCount_, {}};
  if (lines_[index] != 0) SetLines(0, index, 0, pending);
  if (lines_[cellCount + index] != 0) SetLines(1, index, 0, pending);
  const auto code = static_cast<unsigned>(mover);
  if (exactFive_) {
    PlaceInLines<true>(index, code, pending);
  } else {
    PlaceInLines<false>(index, code, pending);
  }
  Apply(pending);
  for (int w = 0; w < CellSet::wordCount; ++w)
    near_.words[w] = (near_.words[w] | nearMasks[index].words[w]) & ~occupied_.words[w];
  // A five ends the search's line there; past an overline play goes on.
  toMove_ = Opponent(mover);
  hash_ ^= StoneKey(s, index) ^ sideTwoKey;
  CheckInDebug();
}

void SearchBoard::Unmake() {
  const Undo& undo = undo_[--undoCount_];
  const int index = undo.index;
  const Side owner = stones_[index];
  stones_[index] = Side::None;
  occupied_.Remove(index);
  const Neighbours& near = neighbours[index];
  const auto code = static_cast<unsigned>(owner);
  for (int direction = 0; direction < directionCount; ++direction) {
    for (int k = 0; k < near.count[direction]; ++k) {
      const Neighbour n = near.at[direction][k];
      uint16_t& key = keys_[n.key];
      key = static_cast<uint16_t>(key - (code << n.shift));
    }
  }
  // Every cell's lines as they were, and the sets they toggled back.
  for (int i = changeCount_ - 1; i >= undo.firstChange; --i) {
    const LinesChange change = changes_[i];
    lines_[change.Place()] = change.Lines();
    if (change.Sets() == 0) continue;
    const int s = change.Place() >= cellCount, cell = change.Place() - s * cellCount;
    for (unsigned kinds = change.Sets(); kinds != 0; kinds &= kinds - 1) {
      sets_[s][__builtin_ctz(kinds)].words[cell >> 6] ^= uint64_t{1} << (cell & 63);
    }
  }
  changeCount_ = undo.firstChange;
  std::memcpy(weightSum_, undo.weightSum, sizeof weightSum_);
  std::memcpy(threatCount_, undo.threatCount, sizeof threatCount_);
  near_ = undo.near;
  toMove_ = owner;
  hash_ ^= StoneKey(SearchSide(owner), index) ^ sideTwoKey;
  CheckInDebug();
}

void SearchBoard::CheckInDebug() const {
  // Debug builds check every position a search visits.
#ifdef GOMOKU_CHECK_TABLES
  if (!TablesMatchBoard()) std::abort();
#endif
}

CellSet SearchBoard::DefenceCells(int s) const {
  CellSet reach{};
  DoubleFours(s).ForEach([&](int index) {
    for (int w = 0; w < CellSet::wordCount; ++w) reach.words[w] |= lineMasks[index].words[w];
  });
  for (int w = 0; w < CellSet::wordCount; ++w) {
    reach.words[w] &= DoubleFours(s).words[w] | Fours(s).words[w];
  }
  return reach;
}

int SearchBoard::TwoFivesCell(int s) {
  // Where any run of five wins, every such cell leaves two: an open four's
  // two makings, or two fours' makings on two lines, which cross only at
  // the stone. Only the exact five can take one away (an overline).
  if (!exactFive_) return DoubleFours(s).First();
  int found = -1;
  DoubleFours(s).ForEach([&](int index) {
    if (found >= 0) return;
    Make(index);
    if (Fives(s).Count() >= 2) found = index;
    Unmake();
  });
  return found;
}

void SearchBoard::PassTurn() {
  toMove_ = Opponent(toMove_);
  hash_ ^= sideTwoKey;
}

bool SearchBoard::TablesMatchBoard() const {
  // Large: kept off the stack of a search; one a thread, for a tool that
  // plays games in threads in a Debug build.
  static thread_local SearchBoard fresh;
  std::memcpy(fresh.stones_, stones_, sizeof stones_);
  fresh.toMove_ = toMove_;
  fresh.exactFive_ = exactFive_;
  fresh.Rebuild();
  const auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  return same(fresh.keys_, keys_) && same(fresh.lines_, lines_) && same(fresh.sets_, sets_) &&
         same(fresh.near_, near_) && same(fresh.occupied_, occupied_) &&
         same(fresh.weightSum_, weightSum_) && same(fresh.threatCount_, threatCount_) && fresh.hash_ == hash_;
}

BoardWalk WalkSearchBoard(const GameState& game, int rounds) {
  // Not during play: the benchmark's own board.
  const auto board = std::make_unique<SearchBoard>();
  board->Load(game, false);
  BoardWalk walk{0, 0};
  for (int round = 0; round < rounds; ++round) {
    board->Near().ForEach([&](int index) {
      board->Make(index);
      walk.evaluationSum += board->Evaluation();
      board->Unmake();
      ++walk.positions;
    });
  }
  return walk;
}

}  // namespace GOMOKU_ENGINE_NAMESPACE
