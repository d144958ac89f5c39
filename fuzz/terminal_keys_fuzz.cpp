// Fuzz target: the terminal key decoder of the text edition, fed terminal
// bytes at moments of a virtual clock, under the key tables of three kinds of
// terminfo entry, with one of four escape delays.
//
// Input: one byte choosing the entry and the delay, then chunks
// of [gap][length][bytes]: the chunk's bytes arrive together, gap
// milliseconds after the one before (a gap byte below 128 stays within the
// escape delay, one from 128 goes past it).
//
// What must hold, on the bytes as they are: every key is a character or a
// scan code; no more keys than bytes, no more letters than letter bytes; no
// key waits longer than the escape delay after the last byte, and nothing is
// left arriving once it has passed. On keys typed, made from the same bytes
// (each byte one key of the table, a letter, a digit, Space or Enter) and cut
// into reads anywhere, no read fuller than typing can make it: they come out
// in order, each once, and a paste in brackets between them is one key
// without a command whatever it holds.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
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
    {"kbs", "\177"},     {nullptr, nullptr}};
constexpr Capability vt100Like[] = {
    {"kcuu1", "\033OA"}, {"kcud1", "\033OB"}, {"kcub1", "\033OD"}, {"kcuf1", "\033OC"},
    {"ka1", "\033Oq"},   {"ka3", "\033Os"},   {"kb2", "\033Or"},   {"kc1", "\033Op"},
    {"kc3", "\033On"},   {"kent", "\033OM"},  {"kbs", "\b"},       {nullptr, nullptr}};
constexpr Capability namesNothing[] = {{nullptr, nullptr}};
constexpr const Capability* entries[] = {xtermLike, vt100Like, namesNothing};
constexpr std::size_t entryCount = sizeof entries / sizeof entries[0];
constexpr int64_t escapeDelays_ms[] = {defaultEscapeDelay_ms, 0, 1, 200};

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

std::vector<KeyCodes> TakeAll(KeyDecoder& decoder, int64_t now_ms) {
  std::vector<KeyCodes> keys;
  KeyCodes key{};
  while (TakeKey(decoder, now_ms, key)) keys.push_back(key);
  return keys;
}

// The bytes as they are.
void CheckRawStream(const KeyTable& table, int64_t delay_ms, const uint8_t* data, std::size_t size) {
  auto decoder = std::make_unique<KeyDecoder>();
  ResetKeyDecoder(*decoder, table, delay_ms);
  std::size_t keysTaken = 0;
  std::size_t bytesFed = 0;
  std::size_t lettersTaken = 0;
  std::size_t letterBytes = 0;
  int64_t lastByte_ms = 0;
  const auto drain = [&](int64_t now_ms) {
    for (const KeyCodes& key : TakeAll(*decoder, now_ms)) {
      ++keysTaken;
      Require(key.count == 1 || key.count == 2, "a key is one code or two");
      if (key.count == 1) {
        Require(key.codes[0] >= 0 && key.codes[0] <= 255, "a character is one byte");
        if (IsLetter(key.codes[0])) ++lettersTaken;
      } else {
        Require(key.codes[0] == extendedKeyPrefix, "a two-code key starts with the prefix");
        Require(key.codes[1] >= 0 && key.codes[1] <= 255, "a scan code is one byte");
      }
    }
    const std::optional<int64_t> deadline = KeyDeadline(*decoder);
    Require(!deadline || *deadline <= lastByte_ms + delay_ms,
            "no key waits longer than the escape delay after the last byte");
  };

  int64_t now_ms = 1000;
  std::size_t at = 0;
  while (at + 2 <= size) {
    const uint8_t gap = data[at];
    const std::size_t length = std::min<std::size_t>(data[at + 1], size - at - 2);
    at += 2;
    now_ms += gap < 128 ? (delay_ms > 0 ? gap % delay_ms : 0) : delay_ms + (gap - 128);
    drain(now_ms);
    if (length > 0) {
      FeedBytes(*decoder, data + at, length, now_ms);
      lastByte_ms = now_ms;
      bytesFed += length;
      letterBytes += static_cast<std::size_t>(std::count_if(data + at, data + at + length, IsLetter));
    }
    drain(now_ms);
    // The key still arriving is decided at its deadline, not later.
    if (const std::optional<int64_t> deadline = KeyDeadline(*decoder)) {
      if (at + length + 2 > size || data[at + length] >= 128) {
        drain(*deadline);
        Require(!KeyDeadline(*decoder), "the key arriving is decided at its deadline");
      }
    }
    at += length;
  }
  now_ms += delay_ms + unclosedPaste_ms + 1;
  drain(now_ms);

  Require(!KeyDeadline(*decoder).has_value(), "no key is left waiting once the delay is past");
  Require(!KeyArriving(*decoder, now_ms), "nothing is left arriving once the delay is past");
  Require(keysTaken <= bytesFed, "no more keys than bytes");
  Require(lettersTaken <= letterBytes, "no more letters than letter bytes");
}

struct TypedKey {
  std::string bytes;
  KeyCodes key;
};

// The keys a player can type: each sequence of the table that does not start
// another one, and characters.
std::vector<TypedKey> TypableKeys(const KeyTable& table) {
  std::vector<TypedKey> keys;
  for (std::size_t index = 0; index < table.count; ++index) {
    const std::string_view bytes = table.entries[index].bytes;
    bool startsAnother = std::string_view(table.pasteStart).starts_with(bytes);
    for (std::size_t other = 0; other < table.count; ++other) {
      const std::string_view longer = table.entries[other].bytes;
      startsAnother = startsAnother || (other != index && longer.starts_with(bytes));
    }
    if (!startsAnother) keys.push_back({std::string(bytes), table.entries[index].key});
  }
  for (const char character : std::string_view("anqAPHe7 ")) {
    keys.push_back({std::string(1, character), CharacterKey(character)});
  }
  keys.push_back({"\r", enterKey});
  return keys;
}

// Feeds the bytes in reads cut where the cuts say, none longer than a rush
// may be, each a rush's gap after the one before, and takes every key as it
// comes and after the delay.
std::vector<KeyCodes> TypeIn(KeyDecoder& decoder, const std::string& bytes, const uint8_t* cuts,
                             std::size_t cutCount) {
  std::vector<KeyCodes> keys;
  int64_t now_ms = 0;
  std::size_t start = 0;
  for (std::size_t at = 1; at <= bytes.size(); ++at) {
    if (at < bytes.size() && at - start < pasteRushBytes && (cuts[at % cutCount] & 0x40) == 0) continue;
    now_ms += pasteRushGap_ms;
    FeedBytes(decoder, reinterpret_cast<const uint8_t*>(bytes.data()) + start, at - start, now_ms);
    start = at;
    const std::vector<KeyCodes> taken = TakeAll(decoder, now_ms);
    keys.insert(keys.end(), taken.begin(), taken.end());
  }
  const std::vector<KeyCodes> rest = TakeAll(decoder, now_ms + defaultEscapeDelay_ms);
  keys.insert(keys.end(), rest.begin(), rest.end());
  return keys;
}

// Keys typed from the same bytes, alone and around a paste.
void CheckTypedKeys(const KeyTable& table, const uint8_t* data, std::size_t size) {
  if (size == 0) return;
  const std::vector<TypedKey> typable = TypableKeys(table);
  const std::size_t half = size / 2;
  std::string before;
  std::string after;
  std::vector<KeyCodes> keysBefore;
  std::vector<KeyCodes> keysAfter;
  for (std::size_t at = 0; at < size; ++at) {
    const TypedKey& key = typable[data[at] % typable.size()];
    (at < half ? before : after) += key.bytes;
    (at < half ? keysBefore : keysAfter).push_back(key.key);
  }

  auto decoder = std::make_unique<KeyDecoder>();
  ResetKeyDecoder(*decoder, table);
  std::vector<KeyCodes> expected = keysBefore;
  expected.insert(expected.end(), keysAfter.begin(), keysAfter.end());
  Require(TypeIn(*decoder, before + after, data, size) == expected,
          "keys come out in the order typed, each once, however the reads cut them");

  // The paste holds the raw bytes, with its closing bracket's Escape taken out.
  std::string pasted(reinterpret_cast<const char*>(data), size);
  std::replace(pasted.begin(), pasted.end(), '\033', 'x');
  ResetKeyDecoder(*decoder, table);
  expected = keysBefore;
  expected.push_back(unknownKey);
  expected.insert(expected.end(), keysAfter.begin(), keysAfter.end());
  const std::string stream = before + table.pasteStart + pasted + table.pasteEnd + after;
  Require(TypeIn(*decoder, stream, data, size) == expected,
          "a paste in brackets is one key without a command, and the keys around it act");
}

}  // namespace

std::vector<std::string_view> MilestoneNames() { return {}; }
std::vector<std::string_view> MilestonesReached() { return {}; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  lookedUp = entries[data[0] % entryCount];
  const int64_t delay_ms = escapeDelays_ms[(data[0] >> 3) % std::size(escapeDelays_ms)];
  const KeyTable table = BuildKeyTable(Lookup);
  CheckRawStream(table, delay_ms, data + 1, size - 1);
  CheckTypedKeys(table, data + 1, std::min<std::size_t>(size - 1, 128));
  return 0;
}
