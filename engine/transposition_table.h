// The full-width search's table: what it found at a position, by the
// position's 64-bit key, a power of two of 12-byte entries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "engine/game_state.h"

namespace GOMOKU_ENGINE_NAMESPACE {

enum Bound : uint8_t { BoundNone, BoundUpper, BoundLower, BoundExact };

class TranspositionTable {
 public:
  struct Entry {
    uint32_t lock;
    int16_t score;  // a proven result as its distance from the entry's position
    int16_t move;
    int8_t depth;
    uint8_t bound;
    uint8_t generation;
  };

  explicit TranspositionTable(std::size_t bytes) { Resize(bytes); }
  void Resize(std::size_t bytes);
  void Clear();
  // Entries stored from here on are this move's; older ones give way.
  void NextMove() { ++generation_; }

  // The entry for the key, or null. Its score as seen at ply: Score().
  const Entry* Probe(uint64_t key) const;
  static int Score(const Entry& entry, int ply);
  // move < 0 keeps the move an entry of the same position had.
  void Store(uint64_t key, int depth, int score, Bound bound, int move, int ply);

 private:
  struct Free {
    void operator()(void* memory) const { std::free(memory); }
  };
  std::unique_ptr<Entry[], Free> entries_;
  uint64_t mask_ = 0;
  uint8_t generation_ = 0;
};

}  // namespace GOMOKU_ENGINE_NAMESPACE
