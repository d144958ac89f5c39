// The random draws of the move choice. A source is any plain record with the
// free functions NextUnit and NextBelow; the move choice is a template on it,
// so tests put scripted draws in place without a virtual call per cell.
#pragma once

#include <concepts>
#include <cstdint>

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

// Text edition: a 64-bit splitmix sequence; NextBelow takes the high bits,
// which are uniform for any small n.
struct SplitMixRandom {
  uint64_t state;
};

inline uint64_t NextWord(SplitMixRandom& random) {
  uint64_t z = (random.state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

inline double NextUnit(SplitMixRandom& random) {
  return static_cast<double>(NextWord(random) >> 11) / static_cast<double>(1ull << 53);
}

inline int NextBelow(SplitMixRandom& random, int n) {
  return static_cast<int>(((NextWord(random) >> 32) * static_cast<uint64_t>(n)) >> 32);
}

// Seeds from a time of day in seconds, as the front ends do once at start-up.
inline Lcg24Random SeededLcg24(double secondsSinceMidnight) {
  return Lcg24Random{static_cast<uint32_t>(secondsSinceMidnight * 100.0) & lcg24Mask};
}

inline SplitMixRandom SeededSplitMix(uint64_t seed) { return SplitMixRandom{seed}; }

static_assert(RandomSource<Lcg24Random>);
static_assert(RandomSource<SplitMixRandom>);
