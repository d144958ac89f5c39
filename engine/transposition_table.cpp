#include "transposition_table.h"

#include <cstring>

#include "search_types.h"

namespace GOMOKU_ENGINE_NAMESPACE {

void TranspositionTable::Resize(std::size_t bytes) {
  std::size_t entries = 1;
  while (entries * 2 * sizeof(Entry) <= bytes) entries *= 2;
  // The old table goes first, and the new one comes from calloc: a large
  // one is mapped zero pages, which take memory only as the search writes
  // them, so a table resized to a smaller limit never holds both at once.
  entries_.reset();
  entries_.reset(static_cast<Entry*>(std::calloc(entries, sizeof(Entry))));
  if (entries_ == nullptr) {
    entries = 1;
    entries_.reset(static_cast<Entry*>(std::calloc(entries, sizeof(Entry))));
  }
  mask_ = entries - 1;
}

void TranspositionTable::Clear() { std::memset(entries_.get(), 0, (mask_ + 1) * sizeof(Entry)); }

const TranspositionTable::Entry* TranspositionTable::Probe(uint64_t key) const {
  const Entry& entry = entries_[key & mask_];
  return entry.bound != BoundNone && entry.lock == static_cast<uint32_t>(key >> 32) ? &entry : nullptr;
}

// Proven results are stored as distances from the node, not the root.
int TranspositionTable::Score(const Entry& entry, int ply) {
  const int score = entry.score;
  return score > provenScore ? score - ply : score < -provenScore ? score + ply : score;
}

void TranspositionTable::Store(uint64_t key, int depth, int score, Bound bound, int move, int ply) {
  Entry& entry = entries_[key & mask_];
  const auto lock = static_cast<uint32_t>(key >> 32);
  // Deeper results stay unless they are from an earlier move of the game.
  if (entry.lock != lock && entry.generation == generation_ && entry.depth > depth) return;
  if (entry.lock == lock && move < 0) move = entry.move;
  const int stored = score > provenScore ? score + ply : score < -provenScore ? score - ply : score;
  entry = Entry{lock,
                static_cast<int16_t>(stored),
                static_cast<int16_t>(move),
                static_cast<int8_t>(depth),
                static_cast<uint8_t>(bound),
                generation_};
}

}  // namespace GOMOKU_ENGINE_NAMESPACE
