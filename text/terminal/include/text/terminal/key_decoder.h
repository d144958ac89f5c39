// Terminal bytes to the console's key codes, without curses: the one table of
// key sequences (what the terminfo entry names, and the raw forms terminals
// send), and the cutting of the input into bursts.
//
// Bytes that follow each other within burstGap_ms form one burst, as a
// terminal sends a key, and a paste, in one go. A burst that is one key gives
// that key. A burst of several keys without characters (a held cursor key,
// keys bunched up by a slow link) gives each of them. Anything else, an
// unknown or cut-off sequence, an Escape with a character after it, text
// pasted, is one key without a command, so that no letter in it acts and
// the text edition discards it whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "text/key_codes.h"

namespace gomoku::text {

inline constexpr int64_t burstGap_ms = 25;

// One key as the console hands it out: one code, or the prefix and a scan code.
struct KeyCodes {
  int count;
  int codes[2];
  friend constexpr bool operator==(const KeyCodes&, const KeyCodes&) = default;
};

constexpr KeyCodes ExtendedKey(int scanCode) { return KeyCodes{2, {extendedKeyPrefix, scanCode}}; }
constexpr KeyCodes CharacterKey(int code) { return KeyCodes{1, {code, 0}}; }

inline constexpr KeyCodes homeKey = ExtendedKey(homeScanCode);
inline constexpr KeyCodes upKey = ExtendedKey(upScanCode);
inline constexpr KeyCodes pageUpKey = ExtendedKey(pageUpScanCode);
inline constexpr KeyCodes leftKey = ExtendedKey(leftScanCode);
inline constexpr KeyCodes centreKey = ExtendedKey(keypadCentreScanCode);
inline constexpr KeyCodes rightKey = ExtendedKey(rightScanCode);
inline constexpr KeyCodes endKey = ExtendedKey(endScanCode);
inline constexpr KeyCodes downKey = ExtendedKey(downScanCode);
inline constexpr KeyCodes pageDownKey = ExtendedKey(pageDownScanCode);
inline constexpr KeyCodes insertKey = ExtendedKey(insertScanCode);
inline constexpr KeyCodes deleteKey = ExtendedKey(deleteScanCode);
inline constexpr KeyCodes enterKey = CharacterKey(enterCode);
// What an unknown sequence or a paste gives: a key no command uses.
inline constexpr KeyCodes unknownKey = ExtendedKey(unknownScanCode);

inline constexpr std::size_t keySequenceLength = 16;
inline constexpr std::size_t keyTableCapacity = 96;

struct KeySequence {
  char bytes[keySequenceLength];  // NUL-terminated
  KeyCodes key;
};

struct KeyTable {
  KeySequence entries[keyTableCapacity];
  std::size_t count;
};

// A terminfo string capability by name, or nullptr when the entry lacks it.
using CapabilityLookup = const char* (*)(const char* name);

// The table for one terminal type: the keypad's application forms first, as
// the keypad with Num Lock off whatever the entry calls them, then the keys
// the terminfo entry names, then the common forms the entry does not name.
KeyTable BuildKeyTable(CapabilityLookup capability);

inline constexpr std::size_t burstCapacity = 256;
inline constexpr std::size_t decodedKeyCapacity = 256;

// Times are milliseconds on any clock that does not go back.
struct KeyDecoder {
  const KeyTable* table;
  uint8_t burst[burstCapacity];
  std::size_t burstLength;
  bool burstOpen;
  // A burst too long to keep has given its key already; the rest is dropped.
  bool burstOverflowed;
  int64_t lastByte_ms;
  KeyCodes keys[decodedKeyCapacity];
  std::size_t firstKey;
  std::size_t keyCount;
};

void ResetKeyDecoder(KeyDecoder& decoder, const KeyTable& table);
// Bytes read at now_ms.
void FeedBytes(KeyDecoder& decoder, const uint8_t* bytes, std::size_t count, int64_t now_ms);
// When the open burst ends if no byte follows; none when no burst is open.
std::optional<int64_t> BurstDeadline(const KeyDecoder& decoder);
// Whether a key is decoded, or still arriving, at now_ms.
bool KeyArriving(KeyDecoder& decoder, int64_t now_ms);
// The next decoded key at now_ms; false when none is complete yet.
bool TakeKey(KeyDecoder& decoder, int64_t now_ms, KeyCodes& key);

}  // namespace gomoku::text
