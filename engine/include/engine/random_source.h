// The random draws of the move choice. A source is any plain record with the
// free functions NextUnit and NextBelow; the move choice is a template on it,
// so tests put scripted draws in place without a virtual call per cell.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>

#include "engine/game_state.h"

namespace GOMOKU_ENGINE_NAMESPACE {

template <class Random>
concept RandomSource = requires(Random& random, int n) {
  { NextUnit(random) } -> std::same_as<double>;
  { NextBelow(random, n) } -> std::same_as<int>;
};

// Graphics edition: a 24-bit linear congruential state; NextUnit is the state
// divided by 2^24, so it has exactly 24 bits and is never 1.
struct Lcg24Random {
  uint32_t state;
};

inline constexpr uint32_t lcg24Mask = (1u << 24) - 1;
inline constexpr uint32_t lcg24Multiplier = 0x2A5F35;  // = 1 mod 4: full period
inline constexpr uint32_t lcg24Increment = 0x3C6EF3;   // odd: full period

inline double NextUnit(Lcg24Random& random) {
  random.state = (random.state * lcg24Multiplier + lcg24Increment) & lcg24Mask;
  return static_cast<double>(random.state) / static_cast<double>(1u << 24);
}

inline int NextBelow(Lcg24Random& random, int n) {
  return static_cast<int>(NextUnit(random) * n);
}

// Stepping k times is one affine map, state * multiplier + increment; a table
// of them lets the move choice read any draw of a scan without the chain of
// k dependent multiplications in between.
struct Lcg24Jump {
  uint32_t multiplier;
  uint32_t increment;
};

// A move choice makes at most one draw per cell.
inline constexpr int lookAheadLimit = boardSize * boardSize;

inline constexpr std::array<Lcg24Jump, lookAheadLimit + 1> lcg24Jumps = [] {
  std::array<Lcg24Jump, lookAheadLimit + 1> jumps{};
  jumps[0] = Lcg24Jump{1, 0};
  for (int k = 1; k <= lookAheadLimit; ++k) {
    jumps[k].multiplier = (jumps[k - 1].multiplier * lcg24Multiplier) & lcg24Mask;
    jumps[k].increment = (jumps[k - 1].increment * lcg24Multiplier + lcg24Increment) & lcg24Mask;
  }
  return jumps;
}();

inline constexpr int lcg24UnitBits = 24;

// The draw that NextUnit would give after `ahead` earlier draws, as the
// integer u with NextUnit = u / 2^lcg24UnitBits. Precondition: ahead < lookAheadLimit.
inline uint64_t UnitBitsAhead(const Lcg24Random& random, int ahead) {
  const Lcg24Jump jump = lcg24Jumps[ahead + 1];
  return (random.state * jump.multiplier + jump.increment) & lcg24Mask;
}

// Precondition: 0 <= draws <= lookAheadLimit.
inline void SkipDraws(Lcg24Random& random, int draws) {
  const Lcg24Jump jump = lcg24Jumps[draws];
  random.state = (random.state * jump.multiplier + jump.increment) & lcg24Mask;
}

inline constexpr int UnitBitsOf(const Lcg24Random&) { return lcg24UnitBits; }

// Text edition: a 64-bit splitmix sequence; NextBelow takes the high bits,
// which are uniform for any small n.
struct SplitMixRandom {
  uint64_t state;
};

inline constexpr uint64_t splitMixGamma = 0x9E3779B97F4A7C15ull;

constexpr uint64_t SplitMixOutput(uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

inline uint64_t NextWord(SplitMixRandom& random) {
  return SplitMixOutput(random.state += splitMixGamma);
}

inline double NextUnit(SplitMixRandom& random) {
  return static_cast<double>(NextWord(random) >> 11) / static_cast<double>(1ull << 53);
}

inline int NextBelow(SplitMixRandom& random, int n) {
  return static_cast<int>(((NextWord(random) >> 32) * static_cast<uint64_t>(n)) >> 32);
}

// The state is a counter, so any later word is one output away.
inline uint64_t UnitBitsAhead(const SplitMixRandom& random, int ahead) {
  return SplitMixOutput(random.state + static_cast<uint64_t>(ahead + 1) * splitMixGamma) >> 11;
}

inline void SkipDraws(SplitMixRandom& random, int draws) {
  random.state += static_cast<uint64_t>(draws) * splitMixGamma;
}

inline constexpr int UnitBitsOf(const SplitMixRandom&) { return 53; }

// Seeds from a time of day in seconds, as the front ends do once at start-up.
inline Lcg24Random SeededLcg24(double secondsSinceMidnight) {
  return Lcg24Random{static_cast<uint32_t>(secondsSinceMidnight * 100.0) & lcg24Mask};
}

inline SplitMixRandom SeededSplitMix(uint64_t seed) { return SplitMixRandom{seed}; }

// A source whose later draws can be read without drawing: UnitBitsAhead(r, k)
// is the draw after k others as a fraction of UnitBitsOf(r) bits, so that
// NextUnit = u / 2^bits and NextBelow(4) = u >> (bits - 2), and SkipDraws
// steps over draws in one go.
template <class Random>
concept LookAheadSource = RandomSource<Random> && requires(const Random& peek, Random& random, int k) {
  { UnitBitsAhead(peek, k) } -> std::same_as<uint64_t>;
  SkipDraws(random, k);
  { UnitBitsOf(peek) } -> std::same_as<int>;
};

static_assert(LookAheadSource<Lcg24Random>);
static_assert(LookAheadSource<SplitMixRandom>);

}  // namespace GOMOKU_ENGINE_NAMESPACE
