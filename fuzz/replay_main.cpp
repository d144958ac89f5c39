// Runs a fuzz target once on every file of the directories and files named,
// without libFuzzer: the seed corpus and the crash reproducers as a test on
// any compiler, and under valgrind.
//   fuzz_<target>_replay [--milestones LIST] FILE|DIRECTORY...
// A LIST names seeds and the milestones each must reach, a line each:
// "NAME: milestone milestone ..."; lines starting with # are comments.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "milestones.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size);

namespace {

using Expectations = std::map<std::string, std::vector<std::string>>;

bool Knows(const std::vector<std::string_view>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

bool ReadExpectations(const char* path, Expectations& expected) {
  std::ifstream file(path);
  if (!file) {
    std::fprintf(stderr, "%s: cannot be read\n", path);
    return false;
  }
  const std::vector<std::string_view> known = MilestoneNames();
  std::string line;
  for (int number = 1; std::getline(file, line); ++number) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) {
      std::fprintf(stderr, "%s:%d: no \"NAME:\" at the start\n", path, number);
      return false;
    }
    std::vector<std::string>& milestones = expected[line.substr(0, colon)];
    std::istringstream words(line.substr(colon + 1));
    for (std::string word; words >> word;) {
      if (!Knows(known, word)) {
        std::fprintf(stderr, "%s:%d: no milestone is called %s\n", path, number, word.c_str());
        return false;
      }
      milestones.push_back(word);
    }
  }
  return true;
}

// Runs one file; false when it misses a milestone it is listed with.
bool RunFile(const std::filesystem::path& path, Expectations& expected) {
  std::ifstream file(path, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                   std::istreambuf_iterator<char>());
  LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
  const std::vector<std::string_view> reached = MilestonesReached();
  std::string reachedText;
  for (const std::string_view name : reached) {
    reachedText += ' ';  // not `" " + std::string(name)`: GCC 12 warns falsely (-Wrestrict)
    reachedText += name;
  }
  std::printf("%s: %zu bytes, reached:%s\n", path.c_str(), bytes.size(), reachedText.c_str());
  const auto listed = expected.find(path.filename().string());
  if (listed == expected.end()) return true;
  bool all = true;
  for (const std::string& milestone : listed->second) {
    if (Knows(reached, milestone)) continue;
    std::fprintf(stderr, "%s: did not reach %s\n", path.c_str(), milestone.c_str());
    all = false;
  }
  expected.erase(listed);
  return all;
}

}  // namespace

int main(int argc, char** argv) {
  Expectations expected;
  int first = 1;
  if (argc > 2 && std::strcmp(argv[1], "--milestones") == 0) {
    if (!ReadExpectations(argv[2], expected)) return 1;
    first = 3;
  }
  int inputs = 0;
  bool reachedAll = true;
  for (int i = first; i < argc; ++i) {
    const std::filesystem::path named(argv[i]);
    if (!std::filesystem::exists(named)) {
      std::fprintf(stderr, "%s: no such file or directory\n", argv[i]);
      return 1;
    }
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(named)) {
      for (const auto& entry : std::filesystem::directory_iterator(named))
        if (entry.is_regular_file()) files.push_back(entry.path());
      std::sort(files.begin(), files.end());
    } else {
      files.push_back(named);
    }
    for (const auto& file : files) reachedAll = RunFile(file, expected) && reachedAll;
    inputs += static_cast<int>(files.size());
  }
  if (inputs == 0) {
    std::fputs("no inputs found\n", stderr);
    return 1;
  }
  for (const auto& [name, milestones] : expected) {
    std::fprintf(stderr, "%s: listed with its milestones but not among the inputs\n", name.c_str());
    reachedAll = false;
  }
  std::printf("%d inputs ran\n", inputs);
  return reachedAll ? 0 : 1;
}
