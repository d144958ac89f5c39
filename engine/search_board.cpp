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
  for (int i = 0; i < 2 * cellCount; ++i) keys[i] = Mix(0x243F6A8885A308D3ull + static_cast<uint64_t>(i) * 0x9E3779B97F4A7C15ull);
  return keys;
}();
constexpr uint64_t sideTwoKey = Mix(0x13198A2E03707344ull);

constexpr int nearReach = 2;

}  // namespace

uint64_t StoneKey(int s, int index) { return stoneKeys[s * cellCount + index]; }

LineThreat SearchBoard::Line(int s, int index, int direction) const {
  return static_cast<LineThreat>(lineThreat[(code_[s][index] >> (16 * direction)) & 0xFFFF]);
}

void SearchBoard::Load(const GameState& game, bool exactFive) {
  game_ = game;
  exactFive_ = exactFive;
  std::memset(code_, 0, sizeof code_);
  std::memset(classified_, 0xFF, sizeof classified_);
  std::memset(threat_, 0, sizeof threat_);
  std::memset(sets_, 0, sizeof sets_);
  changeCount_ = 0;
  logging_ = false;
  std::memset(fives_, 0, sizeof fives_);
  std::memset(doubleFours_, 0, sizeof doubleFours_);
  std::memset(fours_, 0, sizeof fours_);
  std::memset(openThrees_, 0, sizeof openThrees_);
  std::memset(nearCount_, 0, sizeof nearCount_);
  std::memset(&near_, 0, sizeof near_);
  segmentSum_[0] = segmentSum_[1] = 0;
  valueSum_[0] = valueSum_[1] = 0;
  std::memset(value_, 0, sizeof value_);
  hash_ = game_.sideToMove == Side::Two ? sideTwoKey : 0;
  stones_ = 0;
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
            code_[s][CellIndex(column + k * step.column, row + k * step.row)] +=
                uint64_t{SegmentCode(counts[s])} << (16 * direction);
          }
        }
      }
    }
  }
  for (int column = 1; column <= boardSize; ++column) {
    for (int row = 1; row <= boardSize; ++row) {
      const Side owner = game_.board[column][row];
      if (owner == Side::None) continue;
      ++stones_;
      hash_ ^= StoneKey(SearchSide(owner), CellIndex(column, row));
      UpdateNear(column, row, +1);
    }
  }
  for (int index = 0; index < cellCount; ++index) ClassifyCell(index);
}

void SearchBoard::UpdateSegments(int column, int row, int s, int sign) {
  const int own = s + 1, other = 2 - s;
  for (int direction = 0; direction < directionCount; ++direction) {
    const Step step = directionStep[direction];
    const OffsetRange range = segmentOffsets[direction][column][row];
    for (int offset = range.first; offset <= range.last; ++offset) {
      const int startColumn = column - offset * step.column;
      const int startRow = row - offset * step.row;
      const uint8_t (&counts)[sideSlots] = game_.segmentCount[direction][startColumn][startRow];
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
      // Each direction's counts stay within their 16 bits, so adding or
      // taking away never carries into the next direction's.
      const int change = sign * codeChange;
      const uint64_t amount = uint64_t(change < 0 ? -change : change) << (16 * direction);
      int index = CellIndex(startColumn, startRow);
      const int indexStep = step.column * boardSize + step.row;
      for (int k = 0; k < segmentLength; ++k, index += indexStep) {
        if (change < 0) {
          code_[side][index] -= amount;
        } else {
          code_[side][index] += amount;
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

void SearchBoard::ClassifyCell(int index) {
  const Cell cell = CellAt(index);
  const bool empty = game_.board[cell.column][cell.row] == Side::None;
  ClassifySide(0, index, cell, empty);
  ClassifySide(1, index, cell, empty);
}

void SearchBoard::ClassifySide(int s, int index, const Cell& cell, bool empty) {
  const uint64_t code = code_[s][index];
  const uint64_t key = empty ? code : code | uint64_t{1} << 63;
  // Where only exactly five win, a stone five steps away can change the
  // class without changing a segment of the cell.
  const uint64_t previousKey = classified_[s][index];
  if (key == previousKey && !exactFive_) return;
  classified_[s][index] = key;
  CellThreat threat = ThreatNone;
  int16_t value = 0;
  bool openThree = false, four = false;
  if (empty) {
    unsigned packed = 0;
    int sum = 0;
    for (int direction = 0; direction < directionCount; ++direction) {
      const auto lineCode = static_cast<unsigned>((code >> (16 * direction)) & 0xFFFF);
      unsigned line = lineThreat[lineCode];
      // Where only exactly five win, a run that would grow past five makes
      // nothing in that line.
      if (exactFive_ && line == LineFive && !MakesExactFive(s, cell.column, cell.row, direction)) continue;
      sum += lineValue[lineCode];
      openThree |= line == LineOpenThree;
      four |= line == LineFour || line == LineOpenFour;
      packed |= line << (3 * direction);
    }
    threat = static_cast<CellThreat>(cellThreat[packed]);
    value = static_cast<int16_t>(sum + threatBonus[threat]);
  }
  const uint8_t sets = static_cast<uint8_t>((threat == ThreatFive ? 1 : 0) | (threat == ThreatDoubleFour ? 2 : 0) |
                                             (four && threat != ThreatFive ? 4 : 0) |
                                             (openThree && threat != ThreatFive ? 8 : 0));
  if (logging_) {
    changes_[changeCount_++] = ClassChange{previousKey, static_cast<int16_t>(index), value_[s][index],
                                           static_cast<uint8_t>(s), threat_[s][index], sets_[s][index]};
  }
  valueSum_[s] += value - value_[s][index];
  value_[s][index] = value;
  threat_[s][index] = threat;
  if (sets != sets_[s][index]) {
    sets_[s][index] = sets;
    UpdateSets(s, index, sets);
  }
}

void SearchBoard::UpdateSets(int s, int index, uint8_t sets) {
  CellSet* const kinds[] = {&fives_[s], &doubleFours_[s], &fours_[s], &openThrees_[s]};
  for (int kind = 0; kind < 4; ++kind) {
    if ((sets >> kind) & 1) {
      kinds[kind]->Add(index);
    } else {
      kinds[kind]->Remove(index);
    }
  }
}

void SearchBoard::Restore(const ClassChange& change) {
  const int s = change.side;
  classified_[s][change.index] = change.key;
  valueSum_[s] += change.value - value_[s][change.index];
  value_[s][change.index] = change.value;
  threat_[s][change.index] = change.threat;
  if (change.sets != sets_[s][change.index]) {
    sets_[s][change.index] = change.sets;
    UpdateSets(s, change.index, change.sets);
  }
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

void SearchBoard::UpdateNear(int column, int row, int change) {
  for (int c = column - nearReach; c <= column + nearReach; ++c) {
    if (c < 1 || c > boardSize) continue;
    for (int r = row - nearReach; r <= row + nearReach; ++r) {
      if (r < 1 || r > boardSize) continue;
      const int index = CellIndex(c, r);
      nearCount_[index] = static_cast<uint8_t>(nearCount_[index] + change);
      if (nearCount_[index] != 0 && game_.board[c][r] == Side::None) {
        near_.Add(index);
      } else {
        near_.Remove(index);
      }
    }
  }
}

void SearchBoard::Make(int index) {
  const Cell cell = CellAt(index);
  const Side mover = game_.sideToMove;
  const int s = SearchSide(mover);
  undo_[undoCount_++] = Undo{static_cast<int16_t>(index), WinFlagsOf(game_), changeCount_};
  PlaceStone(game_, cell.column, cell.row);
  // A five ends the search's line there; past an overline play goes on.
  GiveTurnTo(game_, Opponent(mover));
  UpdateSegments(cell.column, cell.row, s, +1);
  UpdateNear(cell.column, cell.row, +1);
  logging_ = true;
  Reclassify(cell.column, cell.row);
  logging_ = false;
  hash_ ^= StoneKey(s, index) ^ sideTwoKey;
  ++stones_;
}

void SearchBoard::Unmake() {
  const Undo undo = undo_[--undoCount_];
  const Cell cell = CellAt(undo.index);
  const int s = SearchSide(game_.board[cell.column][cell.row]);
  UpdateSegments(cell.column, cell.row, s, -1);
  LiftStone(game_, cell.column, cell.row, undo.flags);
  UpdateNear(cell.column, cell.row, -1);
  // The classes as they were, newest change first: a cell changed twice
  // ends with its oldest entry.
  while (changeCount_ > undo.firstChange) Restore(changes_[--changeCount_]);
  hash_ ^= StoneKey(s, undo.index) ^ sideTwoKey;
  --stones_;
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
  return same(fresh.code_, code_) && same(fresh.threat_, threat_) && same(fresh.value_, value_) &&
         same(fresh.nearCount_, nearCount_) && same(fresh.fives_, fives_) && same(fresh.sets_, sets_) &&
         same(fresh.doubleFours_, doubleFours_) && same(fresh.fours_, fours_) &&
         same(fresh.openThrees_, openThrees_) && same(fresh.near_, near_) &&
         same(fresh.segmentSum_, segmentSum_) && same(fresh.valueSum_, valueSum_) && fresh.hash_ == hash_ &&
         fresh.stones_ == stones_;
}

}  // namespace GOMOKU_ENGINE_NAMESPACE
