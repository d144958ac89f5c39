#include "engine/move_candidates.h"

#include <algorithm>
#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace GOMOKU_ENGINE_NAMESPACE {

void FindMoveCandidatesPlain(const GameState& state, MoveCandidates& found) {
  int64_t bestBase = INT64_MIN;
  for (int column = 1; column <= boardSize; ++column) {
    for (int row = 1; row <= boardSize; ++row) {
      if (state.board[column][row] != Side::None) continue;
      const int32_t base = BaseValue(state, column, row);
      if (base > bestBase) bestBase = base;
    }
  }
  found.count = 0;
  int16_t empty = 0;
  for (int16_t column = 1; column <= boardSize; ++column) {
    for (int16_t row = 1; row <= boardSize; ++row) {
      if (state.board[column][row] != Side::None) continue;
      const int32_t base = BaseValue(state, column, row);
      if (base >= bestBase - randomTermLimit) found.cells[found.count++] = {{column, row}, empty, base};
      ++empty;
    }
  }
  found.emptyCells = empty;
}

#if !defined(__SSE2__)

void FindMoveCandidates(const GameState& state, MoveCandidates& found) {
  FindMoveCandidatesPlain(state, found);
}

#else

// Eight rows of a column at a time. The first pass works out every cell's
// base in 16-bit lanes, marks the occupied ones with the lowest value and
// finds the best; the second picks the blocks that hold a cell near the best,
// and only those cells are valued again exactly.
//
// In the first pass a base is (own * m + 16 * opp) >> 4 with m = 16 +
// aggression, one multiply-add per cell, saturated to 16 bits. With the
// scores of play (never negative) that is exact; with any scores it is at
// most 1 below the true base, and saturation keeps the order, so widening
// the margin by 1 keeps every cell that can win.

namespace {

constexpr int rowsPerBlock = 8;  // one 16-bit lane per row
static_assert(boardSize >= rowsPerBlock, "boardSize: the candidate search reads eight rows of a column at once");
constexpr int blockCount = (boardSize + rowsPerBlock - 1) / rowsPerBlock;

// Blocks of eight rows up a column, the last one ending on the top row (rows
// 1-8, 9-16 and 12-19 of 19). A block's row mask leaves out the rows that
// the block below it already holds.
constexpr std::array<int, blockCount> blockFirstRow = [] {
  std::array<int, blockCount> first{};
  for (int block = 0; block < blockCount; ++block) {
    first[block] = std::min(1 + block * rowsPerBlock, boardSize - rowsPerBlock + 1);
  }
  return first;
}();
constexpr std::array<unsigned, blockCount> blockRowMask = [] {
  std::array<unsigned, blockCount> mask{};
  for (int block = 0; block < blockCount; ++block) {
    const int rowsBelow = block == 0 ? 0 : blockFirstRow[block - 1] + rowsPerBlock - blockFirstRow[block];
    mask[block] = (0xFFu << rowsBelow) & 0xFFu;
  }
  return mask;
}();

// cellScore[column][row] holds the unused slot 0 and the two sides'.
constexpr int slotsPerCell = sideSlots;
static_assert(slotsPerCell == 3, "the loads below pair the two sides' scores of three-slot cells");
static_assert(sizeof(Side) == 1, "the board's cells are compared eight bytes at a time");

// A block's 24 score slots are read as six vectors: at offsets -1, 7 and 15
// the (side 1, side 2) pair of the block's cells 0, 2, 4, 6 lies on a 32-bit
// lane, at 0, 8 and 16 that of cells 1, 3, 5, 7. A multiply-add with weights
// on those pairs only (zero elsewhere) and a sum give each cell on one lane:
// even cells in the order 2, 0, 6, 4, odd cells in the order 5, 3, 1, 7.
constexpr int loadOffset[6] = {-1, 7, 15, 0, 8, 16};

// Which slot of its cell each lane of each load meets: a side's on a cell
// pair, the unused slot 0 off the pairs.
constexpr std::array<std::array<int8_t, 8>, 6> laneSlot = [] {
  std::array<std::array<int8_t, 8>, 6> slots{};
  for (int load = 0; load < 6; ++load) {
    for (int lane = 0; lane < 8; ++lane) {
      const int pairStart = loadOffset[load] + (lane & ~1);
      const bool onCellPair = (pairStart % slotsPerCell + slotsPerCell) % slotsPerCell == SideIndex(Side::One);
      const Side side = lane % 2 == 0 ? Side::One : Side::Two;
      slots[load][lane] = static_cast<int8_t>(onCellPair ? SideIndex(side) : 0);
    }
  }
  return slots;
}();

struct BlockWeights {
  __m128i forLoad[6];
};

BlockWeights WeightsFor(Side side, int multiplier) {
  int16_t weightOf[slotsPerCell] = {0, 16, 16};
  weightOf[SideIndex(side)] = static_cast<int16_t>(multiplier);
  BlockWeights weights;
  for (int load = 0; load < 6; ++load) {
    const auto& slots = laneSlot[load];
    weights.forLoad[load] = _mm_setr_epi16(weightOf[slots[0]], weightOf[slots[1]], weightOf[slots[2]],
                                           weightOf[slots[3]], weightOf[slots[4]], weightOf[slots[5]],
                                           weightOf[slots[6]], weightOf[slots[7]]);
  }
  return weights;
}

inline __m128i WeightedPairs(const int16_t* slots, int load, const BlockWeights& weights) {
  const __m128i scores = _mm_loadu_si128(reinterpret_cast<const __m128i*>(slots + loadOffset[load]));
  return _mm_madd_epi16(scores, weights.forLoad[load]);
}

// The approximate bases of the eight cells from `slots` (slot 0 of the first), in row order.
inline __m128i BlockBases(const int16_t* slots, const BlockWeights& weights) {
  const __m128i evenCells = _mm_add_epi32(
      _mm_add_epi32(WeightedPairs(slots, 0, weights), WeightedPairs(slots, 1, weights)),
      WeightedPairs(slots, 2, weights));
  const __m128i oddCells = _mm_add_epi32(
      _mm_add_epi32(WeightedPairs(slots, 3, weights), WeightedPairs(slots, 4, weights)),
      WeightedPairs(slots, 5, weights));
  const __m128i even = _mm_srai_epi32(_mm_shuffle_epi32(evenCells, _MM_SHUFFLE(2, 3, 0, 1)), 4);
  const __m128i odd = _mm_srai_epi32(_mm_shuffle_epi32(oddCells, _MM_SHUFFLE(3, 0, 1, 2)), 4);
  return _mm_packs_epi32(_mm_unpacklo_epi32(even, odd), _mm_unpackhi_epi32(even, odd));
}

// The set bits of a block's row mask. A table, not std::popcount: built for
// every x86-64, without the popcnt instruction, that is a library call, and
// the move choice took twice as long with it.
constexpr std::array<uint8_t, 256> bitCount = [] {
  std::array<uint8_t, 256> counts{};
  for (int bits = 1; bits < 256; ++bits) counts[bits] = static_cast<uint8_t>(counts[bits / 2] + bits % 2);
  return counts;
}();

}  // namespace

void FindMoveCandidates(const GameState& state, MoveCandidates& found) {
  const Side side = state.sideToMove;
  const int multiplier = 16 + state.aggression;
  if (!IsPlayingSide(side) || state.otherSide != Opponent(side) || multiplier > INT16_MAX) {
    FindMoveCandidatesPlain(state, found);
    return;
  }
  const BlockWeights weights = WeightsFor(side, multiplier);
  const int16_t* const scoreSlots = &state.cellScore[0][0][0];
  const __m128i zero = _mm_setzero_si128();
  const __m128i signBit = _mm_set1_epi16(INT16_MIN);

  __m128i bases[boardSize + 1][blockCount];
  __m128i columnBest[boardSize + 1];
  uint8_t emptyRows[boardSize + 1][blockCount];
  __m128i best = signBit;
  for (int column = 1; column <= boardSize; ++column) {
    __m128i inColumn = signBit;
#pragma GCC unroll blockCount
    for (int block = 0; block < blockCount; ++block) {
      const int firstRow = blockFirstRow[block];
      const __m128i owners =
          _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&state.board[column][firstRow]));
      const __m128i emptyBytes = _mm_cmpeq_epi8(owners, zero);
      emptyRows[column][block] =
          static_cast<uint8_t>(_mm_movemask_epi8(emptyBytes) & blockRowMask[block]);
      // Empty lanes keep their base, the others fall to the lowest value. The
      // rows a block shares with the one below count once, by the row masks.
      const __m128i empty = _mm_unpacklo_epi8(emptyBytes, emptyBytes);
      const __m128i ceiling = _mm_xor_si128(empty, signBit);
      const __m128i marked = _mm_min_epi16(
          BlockBases(scoreSlots + (column * (boardSize + 1) + firstRow) * slotsPerCell, weights),
          ceiling);
      bases[column][block] = marked;
      inColumn = _mm_max_epi16(inColumn, marked);
    }
    columnBest[column] = inColumn;
    best = _mm_max_epi16(best, inColumn);
  }
  best = _mm_max_epi16(best, _mm_shuffle_epi32(best, _MM_SHUFFLE(1, 0, 3, 2)));
  best = _mm_max_epi16(best, _mm_shuffle_epi32(best, _MM_SHUFFLE(2, 3, 0, 1)));
  best = _mm_max_epi16(best, _mm_shufflelo_epi16(best, _MM_SHUFFLE(2, 3, 0, 1)));
  const int32_t bestApproximate = static_cast<int16_t>(_mm_cvtsi128_si32(best));

  // The margin is randomTermLimit plus 1 for the approximation; a cell is
  // kept when its approximate base is above `keepAbove`.
  const int32_t keepAbove = bestApproximate - randomTermLimit - 1 - 1;
  const bool keepEveryEmptyCell = keepAbove < INT16_MIN;
  const __m128i keepAboveLanes = _mm_set1_epi16(static_cast<int16_t>(keepEveryEmptyCell ? INT16_MIN : keepAbove));

  found.count = 0;
  int32_t bestBase = INT32_MIN;
  int draws = 0;
  for (int16_t column = 1; column <= boardSize; ++column) {
    // Most columns hold no cell near the best: one test passes over them.
    const __m128i columnAbove = _mm_cmpgt_epi16(columnBest[column], keepAboveLanes);
    if (!keepEveryEmptyCell && _mm_movemask_epi8(columnAbove) == 0) {
#pragma GCC unroll blockCount
      for (const uint8_t empty : emptyRows[column]) draws += bitCount[empty];
      continue;
    }
    for (int block = 0; block < blockCount; ++block) {
      const unsigned empty = emptyRows[column][block];
      const __m128i above = _mm_cmpgt_epi16(bases[column][block], keepAboveLanes);
      unsigned kept = keepEveryEmptyCell ? empty
                                         : static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(above, zero))) & empty;
      while (kept != 0) {
        const int lane = __builtin_ctz(kept);
        kept &= kept - 1;
        const auto row = static_cast<int16_t>(blockFirstRow[block] + lane);
        const int32_t base = BaseValue(state, column, row);
        const auto drawIndex = static_cast<int16_t>(draws + bitCount[empty & ((1u << lane) - 1)]);
        found.cells[found.count++] = {{column, row}, drawIndex, base};
        if (base > bestBase) bestBase = base;
      }
      draws += bitCount[empty];
    }
  }
  found.emptyCells = static_cast<int16_t>(draws);

  // The exact margin: drop the cells that the approximation let through.
  int16_t kept = 0;
  for (int i = 0; i < found.count; ++i) {
    if (found.cells[i].base >= int64_t{bestBase} - randomTermLimit) found.cells[kept++] = found.cells[i];
  }
  found.count = kept;
}

#endif

}  // namespace GOMOKU_ENGINE_NAMESPACE
