// Terminal bytes to the console's key codes, without curses: the one table of
// key sequences (what the terminfo entry names, and the raw forms terminals
// send), and the decoding of the input into keys in the order they were typed.
// Keys are read past curses because its reader holds every key for the escape
// delay and cannot tell a paste from typing.
//
// A key is handed out as soon as its last byte is in, however many keys came
// in the same read. Only a lone Escape or the start of a sequence waits, for
// the escape delay, and is then Escape or one key without a command. An
// unknown or cut-off escape sequence is one key without a command, its bytes
// never letters. A bracketed paste is one key without a command, whatever it
// holds. So is a rush of more bytes than anyone can type (more than
// pasteRushBytes outside brackets in reads less than pasteRushGap_ms apart)
// that holds text, a printable character outside escape sequences, with or
// without brackets asked for: a terminal or a multiplexer may paste without
// them all the same. A shorter paste cannot be told from typing, and a rush
// of key sequences and Enter alone is keys bunched up, each one acting.
//
// The terminal's answer to the background colour query (ESC ] 11 ; rgb: ...
// ended by BEL or ESC \) is never a key, whenever it comes: the decoder keeps
// the colour. What starts like it (Alt and ]) and turns out otherwise is one
// key without a command, and the bytes after it keys again. Nor is the answer
// to the attributes question (ESC [ ? parameters c): the decoder notes that
// it came.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "text/key_codes.h"

namespace gomoku::text {

// What curses waits for the rest of a sequence unless ESCDELAY says otherwise.
inline constexpr int64_t defaultEscapeDelay_ms = 25;
// A paste whose closing bracket never comes ends once input pauses this long.
inline constexpr int64_t unclosedPaste_ms = 300;
// Reads closer together than this form one rush, and a rush of more bytes
// than this is a paste.
inline constexpr int64_t pasteRushGap_ms = 4;
inline constexpr std::size_t pasteRushBytes = 32;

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
inline constexpr KeyCodes escapeKey = CharacterKey(27);
// What an unknown sequence or a paste gives: a key no command uses.
inline constexpr KeyCodes unknownKey = ExtendedKey(unknownScanCode);

// A colour the terminal reported, each channel 0 to 65535.
struct ReportedColour {
  uint16_t red, green, blue;
  friend constexpr bool operator==(const ReportedColour&, const ReportedColour&) = default;
};

inline constexpr std::size_t keySequenceLength = 16;
inline constexpr std::size_t keyTableCapacity = 96;

struct KeySequence {
  char bytes[keySequenceLength];  // NUL-terminated
  std::size_t length;
  KeyCodes key;
};

struct KeyTable {
  KeySequence entries[keyTableCapacity];
  std::size_t count;
  // What the terminal sends before and after pasted text.
  char pasteStart[keySequenceLength];
  char pasteEnd[keySequenceLength];
};

// A terminfo string capability by name, or nullptr when the entry lacks it.
using CapabilityLookup = const char* (*)(const char* name);

// The table for one terminal type: the keypad's application forms first, as
// the keypad with Num Lock off whatever the entry calls them, then the keys
// the terminfo entry names, then the common forms the entry does not name;
// the paste brackets from PS and PE, or the usual ones.
KeyTable BuildKeyTable(CapabilityLookup capability);

inline constexpr std::size_t pendingCapacity = 32;
inline constexpr std::size_t reportCapacity = 48;
inline constexpr std::size_t decodedKeyCapacity = 256;

// Times are milliseconds on any clock that does not go back.
struct KeyDecoder {
  const KeyTable* table;
  int64_t escapeDelay_ms;
  // The start of a key whose end has not come yet.
  uint8_t pending[pendingCapacity];
  std::size_t pendingLength;
  // A control sequence too long to keep has given its key; the rest of it
  // is dropped.
  bool skippingSequence;
  bool inPaste;
  std::size_t pasteEndMatched;
  bool anyByte;
  int64_t lastByte_ms;
  // The rush of reads the latest one belongs to: its bytes outside brackets,
  // and whether any of them was text.
  std::size_t rushBytes;
  bool rushHasText;
  uint64_t rushFirstKey;
  bool rushIsPaste;
  // A report of the terminal being read: its bytes after ESC ].
  bool inReport;
  uint8_t report[reportCapacity];
  std::size_t reportLength;
  std::optional<ReportedColour> background;  // the last one reported
  bool attributesReported;
  // Keys decoded and not yet taken: keys pushed minus keys taken, in a ring.
  KeyCodes keys[decodedKeyCapacity];
  uint64_t keysPushed;
  uint64_t keysTaken;
};

void ResetKeyDecoder(KeyDecoder& decoder, const KeyTable& table,
                     int64_t escapeDelay_ms = defaultEscapeDelay_ms);
// Bytes read at now_ms.
void FeedBytes(KeyDecoder& decoder, const uint8_t* bytes, std::size_t count, int64_t now_ms);
// When the key still arriving is decided if no byte follows; none when no key
// is arriving.
std::optional<int64_t> KeyDeadline(const KeyDecoder& decoder);
// Whether a key is decoded, or still arriving, at now_ms.
bool KeyArriving(KeyDecoder& decoder, int64_t now_ms);
// The next decoded key at now_ms; false when none is complete yet.
bool TakeKey(KeyDecoder& decoder, int64_t now_ms, KeyCodes& key);
// The background colour the terminal last reported; none before it has.
std::optional<ReportedColour> ReportedBackground(const KeyDecoder& decoder);
// Whether the terminal has answered the attributes question.
bool AttributesReported(const KeyDecoder& decoder);

}  // namespace gomoku::text
