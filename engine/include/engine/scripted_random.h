// A random source that replays a fixed list of unit draws, for tests that need
// a known reply. NextBelow(n) gives floor(u * n) of the next scripted u. When
// the list runs out it starts again from the beginning.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/random_source.h"

namespace GOMOKU_ENGINE_NAMESPACE {

struct ScriptedRandom {
  std::vector<double> units;
  std::size_t next = 0;
  long draws = 0;

  ScriptedRandom(std::initializer_list<double> script) : units(script) {}
  explicit ScriptedRandom(std::vector<double> script) : units(std::move(script)) {}
};

inline double NextUnit(ScriptedRandom& random) {
  ++random.draws;
  if (random.units.empty()) return 0.0;
  const double unit = random.units[random.next];
  random.next = (random.next + 1) % random.units.size();
  return unit;
}

inline int NextBelow(ScriptedRandom& random, int n) {
  return static_cast<int>(NextUnit(random) * n);
}

static_assert(RandomSource<ScriptedRandom>);

}  // namespace GOMOKU_ENGINE_NAMESPACE
