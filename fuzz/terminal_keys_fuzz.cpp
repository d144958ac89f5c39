// Fuzz target: the terminal key decoder of the text edition, fed terminal
// bytes at moments of a virtual clock, under the key tables of three kinds of
// terminfo entry.
//
// Input: one byte choosing the entry, then chunks of [gap][length][bytes]:
// the chunk's bytes arrive together, gap milliseconds after the one before
// (a gap byte below 128 stays inside the burst, one from 128 starts a new
// burst).
//
// What must hold: every key is a character or a scan code; no more keys than
// bytes; a letter comes out only for a burst that is that one letter, so
// nothing pasted or cut off ever acts as a command; once the clock passes the
// last burst, nothing is left arriving.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "milestones.h"
#include "text/terminal/key_decoder.h"

using namespace gomoku::text;

namespace {

struct Capability {
  const char* name;
  const char* value;
};

// An xterm-like entry, a vt100-like one that gives the keypad names to other
// keys' sequences, and one that names nothing.
constexpr Capability xtermLike[] = {
    {"kcuu1", "\033OA"}, {"kcud1", "\033OB"}, {"kcub1", "\033OD"}, {"kcuf1", "\033OC"},
    {"khome", "\033OH"}, {"kend", "\033OF"},  {"kpp", "\033[5~"},  {"knp", "\033[6~"},
    {"kent", "\033OM"},  {"kb2", "\033OE"},   {"kich1", "\033[2~"}, {"kdch1", "\033[3~"},
    {nullptr, nullptr}};
constexpr Capability vt100Like[] = {
    {"kcuu1", "\033OA"}, {"kcud1", "\033OB"}, {"kcub1", "\033OD"}, {"kcuf1", "\033OC"},
    {"ka1", "\033Oq"},   {"ka3", "\033Os"},   {"kb2", "\033Or"},   {"kc1", "\033Op"},
    {"kc3", "\033On"},   {"kent", "\033OM"},  {nullptr, nullptr}};
constexpr Capability namesNothing[] = {{nullptr, nullptr}};
constexpr const Capability* entries[] = {xtermLike, vt100Like, namesNothing};
constexpr std::size_t entryCount = sizeof entries / sizeof entries[0];

const Capability* lookedUp = nullptr;

const char* Lookup(const char* name) {
  for (const Capability* capability = lookedUp; capability->name != nullptr; ++capability) {
    if (std::strcmp(capability->name, name) == 0) return capability->value;
  }
  return nullptr;
}

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

bool IsLetter(int code) { return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z'); }

constexpr int64_t withinBurst_ms(uint8_t gap) { return gap % burstGap_ms; }
constexpr int64_t newBurst_ms(uint8_t gap) { return burstGap_ms + 1 + (gap - 128); }

struct Run {
  std::unique_ptr<KeyDecoder> decoder = std::make_unique<KeyDecoder>();
  std::vector<int> lettersTaken;
  std::vector<int> loneLetterBursts;
  std::size_t keysTaken = 0;
  std::size_t bytesFed = 0;
  // The bytes of the burst being fed, as far as the letter rule needs them.
  std::size_t burstBytes = 0;
  int burstFirstByte = 0;
  bool anyByte = false;
  int64_t lastByte_ms = 0;
  // A byte exactly burstGap_ms after the one before may fall on either side.
  bool boundaryAmbiguous = false;

  void Drain(int64_t now_ms) {
    KeyCodes key{};
    while (TakeKey(*decoder, now_ms, key)) {
      ++keysTaken;
      Require(key.count == 1 || key.count == 2, "a key is one code or two");
      if (key.count == 1) {
        Require(key.codes[0] >= 0 && key.codes[0] <= 255, "a character is one byte");
        if (IsLetter(key.codes[0])) lettersTaken.push_back(key.codes[0]);
      } else {
        Require(key.codes[0] == extendedKeyPrefix, "a two-code key starts with the prefix");
        Require(key.codes[1] >= 0 && key.codes[1] <= 255, "a scan code is one byte");
      }
    }
  }

  void EndBurst() {
    if (burstBytes == 1 && IsLetter(burstFirstByte)) loneLetterBursts.push_back(burstFirstByte);
    burstBytes = 0;
  }

  void Feed(const uint8_t* bytes, std::size_t count, int64_t now_ms) {
    if (count == 0) return;
    if (anyByte) {
      const int64_t gap_ms = now_ms - lastByte_ms;
      if (gap_ms == burstGap_ms) boundaryAmbiguous = true;
      if (gap_ms >= burstGap_ms) EndBurst();
    }
    if (burstBytes == 0) burstFirstByte = bytes[0];
    burstBytes += count;
    anyByte = true;
    lastByte_ms = now_ms;
    bytesFed += count;
    FeedBytes(*decoder, bytes, count, now_ms);
  }
};

}  // namespace

std::vector<std::string_view> MilestoneNames() { return {}; }
std::vector<std::string_view> MilestonesReached() { return {}; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  lookedUp = entries[data[0] % entryCount];
  const KeyTable table = BuildKeyTable(Lookup);
  Run run;
  ResetKeyDecoder(*run.decoder, table);

  int64_t now_ms = 1000;
  std::size_t at = 1;
  while (at + 2 <= size) {
    const uint8_t gap = data[at];
    const std::size_t length = std::min<std::size_t>(data[at + 1], size - at - 2);
    at += 2;
    now_ms += gap < 128 ? withinBurst_ms(gap) : newBurst_ms(gap);
    run.Drain(now_ms);
    run.Feed(data + at, length, now_ms);
    run.Drain(now_ms);
    at += length;
  }
  run.EndBurst();
  now_ms += burstGap_ms + 1;
  run.Drain(now_ms);

  Require(!BurstDeadline(*run.decoder).has_value(), "no burst is left open once its time is past");
  Require(!KeyArriving(*run.decoder, now_ms), "nothing is left arriving once the last burst is past");
  Require(run.keysTaken <= run.bytesFed, "no more keys than bytes");
  if (!run.boundaryAmbiguous) {
    Require(run.lettersTaken == run.loneLetterBursts,
            "a letter acts only when its burst is that one letter");
  }
  return 0;
}
