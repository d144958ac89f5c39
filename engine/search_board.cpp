#include "search_board.h"

#include <cstring>

namespace GOMOKU_ENGINE_NAMESPACE {

namespace {

// Weights of a live segment with k of a side's stones, for the evaluation.
constexpr int32_t segmentWeight[segmentLength + 1] = {0, 1, 6, 30, 120, 0};

constexpr LineThreat LineThreatOf(unsigned code) {
  const unsigned ones = code & 7, twos = (code >> 3) & 7, threes = (code >> 6) & 7, fours = (code >> 9) & 7;
  if (fours > 0) return LineFive;
  if (threes >= 2) return LineOpenFour;
  if (threes == 1) return LineFour;
  if (twos >= 2) return LineOpenThree;
  if (twos == 1) return LineThree;
  if (ones >= 2) return LineOpenTwo;
  if (ones == 1) return LineTwo;
  return LineNone;
}

// What a line adds to the order of moves: mostly its threat, and among equal
// threats the one with more segments to grow in.
constexpr int16_t LineValueOf(unsigned code) {
  constexpr int16_t base[] = {0, 4, 12, 40, 180, 220, 1500, 8000};
  const unsigned ones = code & 7, twos = (code >> 3) & 7, threes = (code >> 6) & 7;
  return static_cast<int16_t>(base[LineThreatOf(code)] + 2 * ones + 6 * twos + 12 * threes);
}

constexpr unsigned codeCount = 1u << 12;

constexpr auto lineThreat = [] {
  std::array<uint8_t, codeCount> table{};
  for (unsigned code = 0; code < codeCount; ++code) table[code] = LineThreatOf(code);
  return table;
}();

constexpr auto lineValue = [] {
  std::array<int16_t, codeCount> table{};
  for (unsigned code = 0; code < codeCount; ++code) table[code] = LineValueOf(code);
  return table;
}();

constexpr CellThreat CellThreatOf(unsigned packedLines) {
  int fives = 0, openFours = 0, fours = 0, openThrees = 0, threes = 0;
  for (int direction = 0; direction < directionCount; ++direction) {
    const auto line = static_cast<LineThreat>((packedLines >> (3 * direction)) & 7);
    fives += line == LineFive;
    openFours += line == LineOpenFour;
    fours += line == LineFour || line == LineOpenFour;
    openThrees += line == LineOpenThree;
    threes += line == LineThree;
  }
  if (fives > 0) return ThreatFive;
  if (openFours > 0 || fours >= 2) return ThreatDoubleFour;
  if (fours == 1 && openThrees > 0) return ThreatFourThree;
  if (openThrees >= 2) return ThreatDoubleThree;
  if (fours == 1) return ThreatFour;
  if (openThrees == 1) return ThreatOpenThree;
  if (threes > 0) return ThreatThree;
  return ThreatNone;
}

// By the four lines' threats, three bits each.
constexpr auto cellThreat = [] {
  std::array<uint8_t, codeCount> table{};
  for (unsigned packed = 0; packed < codeCount; ++packed) table[packed] = CellThreatOf(packed);
  return table;
}();

// Made moves rank above what their lines add up to.
constexpr int16_t threatBonus[] = {0, 0, 0, 0, 1500, 2500, 4000, 8000};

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

// Lanes of the packed code: the lowest bit of each direction's 16, and the
// three-bit count of segments with k stones in every direction.
constexpr uint64_t laneLow = 0x0001000100010001ull;
constexpr uint64_t Counts(uint64_t code, int stones) { return (code >> (3 * (stones - 1))) & (7 * laneLow); }
// The lanes where a count is at least 1, or at least 2, as their low bit.
constexpr uint64_t AtLeastOne(uint64_t counts) { return (counts | counts >> 1 | counts >> 2) & laneLow; }
constexpr uint64_t AtLeastTwo(uint64_t counts) { return (counts >> 1 | counts >> 2) & laneLow; }

}  // namespace

unsigned SearchBoard::PackedLines(int s, int index, int* value) const {
  const Cell cell = CellAt(index);
  const uint64_t code = code_[s][index];
  unsigned packed = 0;
  int sum = 0;
  for (int direction = 0; direction < directionCount; ++direction) {
    const auto lineCode = static_cast<unsigned>((code >> (16 * direction)) & 0xFFFF);
    const unsigned line = lineThreat[lineCode];
    if (exactFive_ && line == LineFive && !MakesExactFive(s, cell.column, cell.row, direction)) continue;
    sum += lineValue[lineCode];
    packed |= line << (3 * direction);
  }
  if (value != nullptr) *value = sum;
  return packed;
}

CellThreat SearchBoard::Threat(int s, int index) const {
  if (!IsEmpty(index)) return ThreatNone;
  return static_cast<CellThreat>(cellThreat[PackedLines(s, index, nullptr)]);
}

int SearchBoard::Value(int s, int index) const {
  if (!IsEmpty(index)) return 0;
  int sum;
  const unsigned packed = PackedLines(s, index, &sum);
  return sum + threatBonus[cellThreat[packed]];
}

void SearchBoard::ClassifyCell(int index) {
  ClassifySide(0, index);
  ClassifySide(1, index);
}

void SearchBoard::ClassifySide(int s, int index) {
  const uint64_t code = code_[s][index];
  bool five = false, doubleFour = false, four = false, openThree = false;
  if (!occupied_.Has(index)) {
    uint64_t fiveLanes = AtLeastOne(Counts(code, 4));
    if (fiveLanes != 0 && exactFive_) {
      // Only the lines where the five would be exactly five count.
      const Cell cell = CellAt(index);
      for (int direction = 0; direction < directionCount; ++direction) {
        if (((fiveLanes >> (16 * direction)) & 1) && !MakesExactFive(s, cell.column, cell.row, direction)) {
          fiveLanes &= ~(uint64_t{1} << (16 * direction));
        }
      }
      five = fiveLanes != 0;
      if (!five) {
        // The lines of overlines make nothing: as if their counts were 0.
        const uint64_t dead = AtLeastOne(Counts(code, 4)) * 0xFFFF;
        const uint64_t live = code & ~dead;
        const uint64_t threes = Counts(live, 3);
        const uint64_t fourLanes = AtLeastOne(threes);
        four = fourLanes != 0;
        doubleFour = AtLeastTwo(threes) != 0 || (fourLanes & (fourLanes - 1)) != 0;
        openThree = (AtLeastTwo(Counts(live, 2)) & ~fourLanes & ~(dead & laneLow)) != 0;
      }
    } else if (fiveLanes != 0) {
      five = true;
    } else {
      const uint64_t threes = Counts(code, 3);
      const uint64_t fourLanes = AtLeastOne(threes);
      four = fourLanes != 0;
      doubleFour = AtLeastTwo(threes) != 0 || (fourLanes & (fourLanes - 1)) != 0;
      openThree = (AtLeastTwo(Counts(code, 2)) & ~fourLanes) != 0;
    }
  }
  const auto flags = static_cast<uint8_t>(five | doubleFour << 1 | four << 2 | openThree << 3);
  const uint8_t changed = flags ^ flags_[s][index];
  if (changed == 0) return;
  flags_[s][index] = flags;
  CellSet* const sets[] = {&fives_[s], &doubleFours_[s], &fours_[s], &openThrees_[s]};
  for (int kind = 0; kind < 4; ++kind) {
    if (((changed >> kind) & 1) == 0) continue;
    if ((flags >> kind) & 1) {
      sets[kind]->Add(index);
    } else {
      sets[kind]->Remove(index);
    }
  }
}

void SearchBoard::Load(const GameState& game, bool exactFive) {
  game_ = game;
  exactFive_ = exactFive;
  std::memset(code_, 0, sizeof code_);
  std::memset(&near_, 0, sizeof near_);
  std::memset(fives_, 0, sizeof fives_);
  std::memset(doubleFours_, 0, sizeof doubleFours_);
  std::memset(fours_, 0, sizeof fours_);
  std::memset(openThrees_, 0, sizeof openThrees_);
  std::memset(flags_, 0, sizeof flags_);
  segmentSum_[0] = segmentSum_[1] = 0;
  hash_ = game_.sideToMove == Side::Two ? sideTwoKey : 0;
  undoCount_ = 0;
  for (int direction = 0; direction < directionCount; ++direction) {
    const Step step = directionStep[direction];
    const StartRange& range = segmentStarts[direction];
    for (int column = range.firstColumn; column <= range.lastColumn; ++column) {
      for (int row = range.firstRow; row <= range.lastRow; ++row) {
        int counts[2] = {0, 0};
        for (int k = 0; k < segmentLength; ++k) {
          const Side owner = game_.board[column + k * step.column][row + k * step.row];
          if (owner != Side::None) ++counts[SearchSide(owner)];
        }
        for (int s = 0; s < 2; ++s) {
          if (counts[1 - s] != 0) continue;
          segmentSum_[s] += segmentWeight[counts[s]];
          for (int k = 0; k < segmentLength; ++k) {
            code_[s][CellIndex(column + k * step.column, row + k * step.row)] += uint64_t{SegmentCode(counts[s])}
                                                                                 << (16 * direction);
          }
        }
      }
    }
  }
  std::memset(&occupied_, 0, sizeof occupied_);
  for (int index = 0; index < cellCount; ++index) {
    const Side owner = CellOwner(index);
    if (owner == Side::None) continue;
    occupied_.Add(index);
    hash_ ^= StoneKey(SearchSide(owner), index);
    for (int w = 0; w < CellSet::wordCount; ++w) near_.words[w] |= nearMasks[index].words[w];
  }
  for (int w = 0; w < CellSet::wordCount; ++w) near_.words[w] &= ~occupied_.words[w];
  for (int index = 0; index < cellCount; ++index) ClassifyCell(index);
}

void SearchBoard::UpdateSegments(int column, int row, int s, int sign, bool classify) {
  const int own = s + 1, other = 2 - s;
  for (int direction = 0; direction < directionCount; ++direction) {
    const Step step = directionStep[direction];
    const OffsetRange range = segmentOffsets[direction][column][row];
    // The change to each cell of the line, from the segments that hold it,
    // summed before it is written: nine cells instead of twenty-five.
    // Differences: a segment adds its change at its first place and takes
    // it away after its last, and a running sum gives each place's change.
    int change[2][2 * segmentLength] = {};
    bool changed[2] = {false, false};
    // The places whose threats can change: a segment's count of one stone
    // going up from none or away counts in no threat.
    unsigned matters[2] = {0, 0};
    for (int offset = range.first; offset <= range.last; ++offset) {
      const uint8_t(&counts)[sideSlots] =
          game_.segmentCount[direction][column - offset * step.column][row - offset * step.row];
      const int stones = counts[own];
      const int otherStones = counts[other];
      int side;
      int codeChange;
      if (otherStones == 0) {
        side = s;
        codeChange = SegmentCode(stones) - SegmentCode(stones - 1);
        segmentSum_[s] += sign * (segmentWeight[stones] - segmentWeight[stones - 1]);
      } else if (stones == 1) {
        side = 1 - s;
        codeChange = -SegmentCode(otherStones);
        segmentSum_[side] -= sign * segmentWeight[otherStones];
      } else {
        continue;
      }
      changed[side] = true;
      // The segment starting `offset` back covers line places -offset to 4 - offset.
      change[side][segmentLength - 1 - offset] += sign * codeChange;
      change[side][2 * segmentLength - 1 - offset] -= sign * codeChange;
      if ((side == s ? stones : otherStones) >= 2) matters[side] |= 0x1Fu << (segmentLength - 1 - offset);
    }
    const int indexStep = step.column * boardSize + step.row;
    for (int side = 0; side < 2; ++side) {
      if (!changed[side]) continue;
      int index = CellIndex(column, row) - (segmentLength - 1) * indexStep;
      int amount = 0;
      for (int place = 0; place < 2 * segmentLength - 1; ++place, index += indexStep) {
        amount += change[side][place];
        // Each direction's counts stay within their 16 bits, so adding or
        // taking away never carries into the next direction's.
        if (amount > 0) {
          code_[side][index] += uint64_t(amount) << (16 * direction);
        } else if (amount < 0) {
          code_[side][index] -= uint64_t(-amount) << (16 * direction);
        } else {
          continue;
        }
        // Every cell but the stone's own lies on this one line of the stone:
        // its class is final now. Where only exactly five win, runs through
        // the stone's cell decide too, so those wait until it is placed or
        // lifted.
        if (classify && place != segmentLength - 1 && ((matters[side] >> place) & 1) && !occupied_.Has(index)) {
          ClassifySide(side, index);
        }
      }
    }
  }
}

bool SearchBoard::MakesExactFive(int s, int column, int row, int direction) const {
  const Side side = s == 0 ? Side::One : Side::Two;
  const Step step = directionStep[direction];
  int run = 1;
  for (const int sign : {+1, -1}) {
    int c = column + sign * step.column;
    int r = row + sign * step.row;
    while (c >= 1 && c <= boardSize && r >= 1 && r <= boardSize && game_.board[c][r] == side) {
      ++run;
      c += sign * step.column;
      r += sign * step.row;
    }
  }
  return run == segmentLength;
}

void SearchBoard::Reclassify(int column, int row) {
  ClassifyCell(CellIndex(column, row));
  // A stone changes the segments of the cells up to four steps away; where
  // only exactly five win, the cell five steps away may lose its five too.
  const int reach = exactFive_ ? segmentLength : segmentLength - 1;
  for (const Step step : directionStep) {
    for (const int sign : {+1, -1}) {
      int c = column, r = row;
      for (int k = 1; k <= reach; ++k) {
        c += sign * step.column;
        r += sign * step.row;
        if (c < 1 || c > boardSize || r < 1 || r > boardSize) break;
        ClassifyCell(CellIndex(c, r));
      }
    }
  }
}

void SearchBoard::Make(int index) {
  const Cell cell = CellAt(index);
  const Side mover = game_.sideToMove;
  const int s = SearchSide(mover);
  Undo& undo = undo_[undoCount_++];
  undo.index = static_cast<int16_t>(index);
  undo.flags = WinFlagsOf(game_);
  undo.near = near_;
  PlaceStone(game_, cell.column, cell.row);
  // A five ends the search's line there; past an overline play goes on.
  GiveTurnTo(game_, Opponent(mover));
  UpdateSegments(cell.column, cell.row, s, +1, !exactFive_);
  occupied_.Add(index);
  for (int w = 0; w < CellSet::wordCount; ++w)
    near_.words[w] = (near_.words[w] | nearMasks[index].words[w]) & ~occupied_.words[w];
  if (exactFive_) {
    Reclassify(cell.column, cell.row);
  } else {
    ClassifyCell(index);
  }
  hash_ ^= StoneKey(s, index) ^ sideTwoKey;
}

void SearchBoard::Unmake() {
  const Undo& undo = undo_[--undoCount_];
  const Cell cell = CellAt(undo.index);
  const int s = SearchSide(game_.board[cell.column][cell.row]);
  UpdateSegments(cell.column, cell.row, s, -1, !exactFive_);
  LiftStone(game_, cell.column, cell.row, undo.flags);
  near_ = undo.near;
  occupied_.Remove(undo.index);
  if (exactFive_) {
    Reclassify(cell.column, cell.row);
  } else {
    ClassifyCell(undo.index);
  }
  hash_ ^= StoneKey(s, undo.index) ^ sideTwoKey;
}

CellSet SearchBoard::DefenceCells(int s) const {
  CellSet reach{};
  doubleFours_[s].ForEach([&](int index) {
    for (int w = 0; w < CellSet::wordCount; ++w) reach.words[w] |= lineMasks[index].words[w];
  });
  for (int w = 0; w < CellSet::wordCount; ++w) {
    reach.words[w] &= doubleFours_[s].words[w] | fours_[s].words[w];
  }
  return reach;
}

void SearchBoard::PassTurn() {
  GiveTurnTo(game_, Opponent(game_.sideToMove));
  hash_ ^= sideTwoKey;
}

bool SearchBoard::TablesMatchBoard() const {
  // Large: kept off the stack of a search.
  static SearchBoard fresh;
  fresh.Load(game_, exactFive_);
  const auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  if (!(same(fresh.code_, code_) && same(fresh.fives_, fives_) && same(fresh.doubleFours_, doubleFours_) &&
        same(fresh.fours_, fours_) && same(fresh.openThrees_, openThrees_) && same(fresh.near_, near_) &&
        same(fresh.occupied_, occupied_) && same(fresh.flags_, flags_) && same(fresh.segmentSum_, segmentSum_) &&
        fresh.hash_ == hash_)) {
    return false;
  }
  // The sets, kept by counting bits, say what the lines' threats say.
  for (int s = 0; s < 2; ++s) {
    for (int index = 0; index < cellCount; ++index) {
      const CellThreat threat = Threat(s, index);
      const unsigned packed = IsEmpty(index) ? PackedLines(s, index, nullptr) : 0;
      bool four = false, openThree = false;
      for (int direction = 0; direction < directionCount; ++direction) {
        const unsigned line = (packed >> (3 * direction)) & 7;
        four |= line == LineFour || line == LineOpenFour;
        openThree |= line == LineOpenThree;
      }
      if (fives_[s].Has(index) != (threat == ThreatFive) ||
          doubleFours_[s].Has(index) != (threat == ThreatDoubleFour) ||
          fours_[s].Has(index) != (four && threat != ThreatFive) ||
          openThrees_[s].Has(index) != (openThree && threat != ThreatFive)) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace GOMOKU_ENGINE_NAMESPACE
