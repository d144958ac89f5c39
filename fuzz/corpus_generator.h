// The frame of the two seed corpus generators. Each plays whole games through
// its fuzz target: a player chooses every next piece of input when the target
// asks for more, from what the program shows at that moment, and the bytes
// the target read are the seed. The seed is then run again on its own and
// kept only if that run reaches the milestones it was made for. All choices
// come from fixed seeds, so the same tree writes the same files.
//   make_<target>_corpus CORPUS_DIRECTORY MILESTONE_LIST DICTIONARY
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_bytes.h"
#include "milestones.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size);

// The next piece of input, or none to end the run.
using Player = std::function<std::vector<uint8_t>()>;

struct Scenario {
  std::string name;
  std::vector<std::string_view> milestones;
  // A player for each attempt; attempts go on until one reaches the milestones.
  std::function<Player(int attempt)> playerFor;
};

struct DictionaryEntry {
  std::string name;
  std::vector<uint8_t> bytes;
};

namespace corpus {

inline Player* currentPlayer = nullptr;
inline std::vector<uint8_t> played;

inline bool ExtendWithPlayer(FuzzBytes& bytes) {
  const std::vector<uint8_t> more = (*currentPlayer)();
  played.insert(played.end(), more.begin(), more.end());
  bytes.data = played.data();
  bytes.size = played.size();
  return !more.empty();
}

inline std::vector<uint8_t> Play(Player player) {
  played.clear();
  currentPlayer = &player;
  extendFuzzInput = ExtendWithPlayer;
  LLVMFuzzerTestOneInput(nullptr, 0);
  extendFuzzInput = nullptr;
  currentPlayer = nullptr;
  return played;
}

inline bool Reaches(const std::vector<uint8_t>& input,
                    const std::vector<std::string_view>& milestones) {
  LLVMFuzzerTestOneInput(input.data(), input.size());
  const std::vector<std::string_view> reached = MilestonesReached();
  for (const std::string_view milestone : milestones) {
    bool found = false;
    for (const std::string_view name : reached) found = found || name == milestone;
    if (!found) return false;
  }
  return true;
}

inline std::string Joined(const std::vector<std::string_view>& words) {
  std::string text;
  // Appended piece by piece: `" " + std::string(word)` draws a false
  // -Wrestrict warning from GCC 12's optimiser.
  for (const std::string_view word : words) {
    text += ' ';
    text += word;
  }
  return text;
}

// libFuzzer's dictionary format: name="bytes", with \xNN for all but plain
// printable characters.
inline std::string Quoted(const std::vector<uint8_t>& bytes) {
  std::string text = "\"";
  for (const uint8_t byte : bytes) {
    if (byte >= 0x20 && byte < 0x7F && byte != '"' && byte != '\\') {
      text += static_cast<char>(byte);
    } else {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      text += escaped;
    }
  }
  return text + "\"";
}

constexpr int attemptLimit = 2000;

}  // namespace corpus

// Writes every scenario's seed, the list of their milestones and the
// dictionary; says which scenario failed and returns 1 if any did.
inline int GenerateCorpus(int argc, char** argv, const std::string& generator,
                          const std::vector<Scenario>& scenarios,
                          const std::vector<DictionaryEntry>& dictionary) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s CORPUS_DIRECTORY MILESTONE_LIST DICTIONARY\n", argv[0]);
    return 2;
  }
  const std::filesystem::path directory = argv[1];
  const std::filesystem::path listPath = argv[2];
  const std::filesystem::path dictionaryPath = argv[3];
  for (const std::filesystem::path& folder :
       {directory, listPath.parent_path(), dictionaryPath.parent_path()})
    if (!folder.empty()) std::filesystem::create_directories(folder);
  std::ofstream list(listPath);
  list << "# Written by " << generator
       << ": each seed it makes and the milestones its run reaches.\n";
  int failed = 0;
  for (const Scenario& scenario : scenarios) {
    std::vector<uint8_t> seed;
    int attempt = 0;
    for (; attempt < corpus::attemptLimit; ++attempt) {
      seed = corpus::Play(scenario.playerFor(attempt));
      if (corpus::Reaches(seed, scenario.milestones)) break;
    }
    if (attempt == corpus::attemptLimit) {
      std::fprintf(stderr, "%s: no attempt reached%s\n", scenario.name.c_str(),
                   corpus::Joined(scenario.milestones).c_str());
      ++failed;
      continue;
    }
    std::ofstream file(directory / scenario.name, std::ios::binary);
    file.write(reinterpret_cast<const char*>(seed.data()),
               static_cast<std::streamsize>(seed.size()));
    if (!file) {
      std::fprintf(stderr, "%s: cannot be written\n", (directory / scenario.name).c_str());
      return 1;
    }
    list << scenario.name << ":" << corpus::Joined(scenario.milestones) << "\n";
    std::printf("%s: %zu bytes, attempt %d\n", scenario.name.c_str(), seed.size(), attempt);
  }
  std::ofstream words(dictionaryPath);
  words << "# Written by " << generator << ": the keys and actions of the fuzz input.\n";
  for (const DictionaryEntry& entry : dictionary)
    words << entry.name << "=" << corpus::Quoted(entry.bytes) << "\n";
  if (!list || !words) {
    std::fprintf(stderr, "%s or %s cannot be written\n", argv[2], argv[3]);
    return 1;
  }
  return failed == 0 ? 0 : 1;
}
