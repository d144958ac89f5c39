// The states a fuzzed run reached, which each target records as it goes, so
// that the replay of the seed corpus can check that every whole-game seed
// gets where it was made to go. Each target defines the two functions.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// Every milestone the target knows, and those the last run reached.
std::vector<std::string_view> MilestoneNames();
std::vector<std::string_view> MilestonesReached();

template <std::size_t count>
std::vector<std::string_view> NamesOfBits(const std::string_view (&names)[count], uint32_t bits) {
  std::vector<std::string_view> reached;
  for (std::size_t milestone = 0; milestone < count; ++milestone)
    if (bits >> milestone & 1) reached.push_back(names[milestone]);
  return reached;
}
