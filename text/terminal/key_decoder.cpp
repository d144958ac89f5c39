#include "text/terminal/key_decoder.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace gomoku::text {

namespace {

constexpr uint8_t escapeByte = 0x1B;
constexpr uint8_t bellByte = 0x07;
// The answer to the background query, after its ESC ]; an rgba: answer
// carries a fourth channel.
constexpr char backgroundReportStart[] = "11;rgb";
constexpr std::size_t backgroundReportStartLength = sizeof backgroundReportStart - 1;
constexpr int lineFeedCode = 10;
constexpr int backspaceCode = 8;
// Ctrl-@ sends NUL, which alone would pass for the prefix of a cursor key and
// swallow the next key; a DOS console gives it as 0 and scan code 3.
constexpr int ctrlAtScanCode = 3;
// Characters outside ASCII mean nothing to the game; they arrive as one code
// that no command uses.
constexpr int otherCharacterCode = 0xFF;

constexpr KeyCodes FunctionKey(int number) { return ExtendedKey(f1ScanCode + number - 1); }

struct RawSequence {
  const char* bytes;
  KeyCodes key;
};

// The numeric keypad in application mode (what many terminals send for it,
// and what smkx asks of most): 0 to 9 are ESC O p to ESC O y, and they are
// the keypad with Num Lock off. Some terminfo entries call these sequences
// by the names of other keys (vt100 calls ESC O s, the keypad's 3, ka3);
// this meaning wins.
constexpr RawSequence keypadApplicationSequences[] = {
    {"\033Op", insertKey},
    {"\033Oq", endKey},
    {"\033Or", downKey},
    {"\033Os", pageDownKey},
    {"\033Ot", leftKey},
    {"\033Ou", centreKey},
    {"\033Ov", rightKey},
    {"\033Ow", homeKey},
    {"\033Ox", upKey},
    {"\033Oy", pageUpKey},
    {"\033OM", enterKey},
    {"\033Oj", CharacterKey('*')},
    {"\033Ok", CharacterKey('+')},
    {"\033Ol", CharacterKey(',')},
    {"\033Om", CharacterKey('-')},
    {"\033On", deleteKey},
    {"\033Oo", CharacterKey('/')},
};

struct NamedKey {
  const char* capability;
  KeyCodes key;
};

// The keys a terminfo entry names. The keypad's names go by position, A1 top
// left to C3 bottom right, so they move like the keys printed there; ka2,
// kb1, kb3 and kc2 are extended names.
constexpr NamedKey terminfoKeys[] = {
    {"kcuu1", upKey},        {"kcud1", downKey},
    {"kcub1", leftKey},      {"kcuf1", rightKey},
    {"khome", homeKey},      {"kend", endKey},
    {"kpp", pageUpKey},      {"knp", pageDownKey},
    {"kich1", insertKey},    {"kdch1", deleteKey},
    {"kent", enterKey},      {"kbs", CharacterKey(backspaceCode)},
    {"ka1", homeKey},        {"ka2", upKey},
    {"ka3", pageUpKey},      {"kb1", leftKey},
    {"kb2", centreKey},      {"kb3", rightKey},
    {"kc1", endKey},         {"kc2", downKey},
    {"kc3", pageDownKey},    {"kbeg", centreKey},
    {"kf1", FunctionKey(1)}, {"kf2", FunctionKey(2)},
    {"kf3", FunctionKey(3)}, {"kf4", FunctionKey(4)},
    {"kf5", FunctionKey(5)}, {"kf6", FunctionKey(6)},
    {"kf7", FunctionKey(7)}, {"kf8", FunctionKey(8)},
    {"kf9", FunctionKey(9)}, {"kf10", FunctionKey(10)},
};

// Normal and application cursor mode, the VT220, rxvt and ANSI forms of Home
// and End, and the keypad's 5, for entries that do not name them.
constexpr RawSequence commonSequences[] = {
    {"\033[1~", homeKey},   {"\033[7~", homeKey},   {"\033[H", homeKey},
    {"\033OH", homeKey},    {"\033[4~", endKey},    {"\033[8~", endKey},
    {"\033[F", endKey},     {"\033OF", endKey},     {"\033[A", upKey},
    {"\033OA", upKey},      {"\033[B", downKey},    {"\033OB", downKey},
    {"\033[C", rightKey},   {"\033OC", rightKey},   {"\033[D", leftKey},
    {"\033OD", leftKey},    {"\033[5~", pageUpKey}, {"\033[6~", pageDownKey},
    {"\033[2~", insertKey}, {"\033[3~", deleteKey}, {"\033[E", centreKey},
    {"\033OE", centreKey},  {"\033[G", centreKey},
};

bool InTable(const KeyTable& table, const char* bytes) {
  for (std::size_t index = 0; index < table.count; ++index) {
    if (std::strcmp(table.entries[index].bytes, bytes) == 0) return true;
  }
  return false;
}

// A key string that begins with a printable character would take that
// character from the player; such entries, and the absent and the overlong,
// are left out.
bool UsableSequence(const char* bytes) {
  if (bytes == nullptr) return false;
  const std::size_t length = std::strlen(bytes);
  const auto first = static_cast<uint8_t>(bytes[0]);
  return length > 0 && length < keySequenceLength && (first < 0x20 || first == 0x7F);
}

// The first meaning a sequence is given is the one it keeps.
void Add(KeyTable& table, const char* bytes, KeyCodes key) {
  if (!UsableSequence(bytes) || InTable(table, bytes) || table.count == keyTableCapacity) return;
  KeySequence& entry = table.entries[table.count++];
  std::strcpy(entry.bytes, bytes);
  entry.length = std::strlen(bytes);
  entry.key = key;
}

// What the bytes at the front of the pending input are.
enum class Outcome : uint8_t { Key, Incomplete, PasteStart, ReportStart, AttributesReport };

struct Token {
  Outcome outcome;
  std::size_t length;
  KeyCodes key;
  // A printable character outside any escape sequence: what a paste is made
  // of, and no key sequence is.
  bool text = false;
};

constexpr Token incomplete{Outcome::Incomplete, 0, {}};

// A UTF-8 character's length, 1 for a byte that does not start one, or 0
// while its continuation bytes are still to come.
std::size_t CharacterLength(const uint8_t* bytes, std::size_t count) {
  const uint8_t lead = bytes[0];
  std::size_t length = 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
  }
  for (std::size_t next = 1; next < length; ++next) {
    if (next == count) return 0;
    if ((bytes[next] & 0xC0) != 0x80) return 1;
  }
  return length;
}

KeyCodes KeyOfCharacter(const uint8_t* bytes, std::size_t length) {
  if (length > 1 || bytes[0] >= 0x80) return CharacterKey(otherCharacterCode);
  if (bytes[0] == 0) return ExtendedKey(ctrlAtScanCode);
  // Enter is CR in raw mode, but some terminals send LF.
  if (bytes[0] == lineFeedCode) return enterKey;
  return CharacterKey(bytes[0]);
}

constexpr Token Unknown(std::size_t length) { return Token{Outcome::Key, length, unknownKey}; }

// A control sequence no entry names: ESC [ parameters, intermediates and a
// final byte, or the console's ESC [ [ and a letter. A byte that cannot be
// part of one cuts it off there.
Token UnknownControlSequence(const uint8_t* bytes, std::size_t count, bool final) {
  std::size_t length = 2;
  if (count > 2 && bytes[2] == '[') {
    if (count < 4) return final ? Unknown(count) : incomplete;
    return Unknown(bytes[3] >= 0x40 && bytes[3] <= 0x7E ? 4 : 3);
  }
  while (length < count && bytes[length] >= 0x30 && bytes[length] <= 0x3F) ++length;
  while (length < count && bytes[length] >= 0x20 && bytes[length] <= 0x2F) ++length;
  if (length == count) return final ? Unknown(count) : incomplete;
  if (bytes[length] >= 0x40 && bytes[length] <= 0x7E) ++length;
  return Unknown(length);
}

// An escape sequence no entry names: a control sequence, ESC O and one byte,
// or ESC and a character, as Alt and a key send. ESC ESC is a lone Escape and
// the start of what follows.
Token UnknownEscape(const uint8_t* bytes, std::size_t count, bool final) {
  if (count == 1) return final ? Token{Outcome::Key, 1, escapeKey} : incomplete;
  if (bytes[1] == escapeByte) return Token{Outcome::Key, 1, escapeKey};
  if (bytes[1] == '[') return UnknownControlSequence(bytes, count, final);
  if (bytes[1] == 'O') {
    if (count == 2) return final ? Unknown(2) : incomplete;
    return Unknown(bytes[2] >= 0x20 && bytes[2] <= 0x7E ? 3 : 2);
  }
  const std::size_t character = CharacterLength(bytes + 1, count - 1);
  if (character == 0) return final ? Unknown(count) : incomplete;
  return Unknown(1 + character);
}

// Whether the bytes begin with text, or are all of its beginning so far.
enum class Match : uint8_t { None, Whole, Prefix };

Match MatchOf(const char* text, std::size_t length, const uint8_t* bytes, std::size_t count) {
  if (length == 0) return Match::None;
  if (count >= length) return std::memcmp(text, bytes, length) == 0 ? Match::Whole : Match::None;
  return std::memcmp(text, bytes, count) == 0 ? Match::Prefix : Match::None;
}

// The key at the front of count bytes; with final, no more bytes will join
// them, so nothing is left incomplete.
Token NextToken(const KeyTable& table, const uint8_t* bytes, std::size_t count, bool final) {
  const std::size_t pasteLength = std::strlen(table.pasteStart);
  const Match paste = MatchOf(table.pasteStart, pasteLength, bytes, count);
  if (paste == Match::Whole) return Token{Outcome::PasteStart, pasteLength, {}};
  if (count >= 2 && bytes[0] == escapeByte && bytes[1] == ']') return Token{Outcome::ReportStart, 2, {}};
  // The answer to the attributes question, ESC [ ? parameters c, which no
  // key sends; cut off, it is an unknown control sequence like any other.
  if (count >= 3 && bytes[0] == escapeByte && bytes[1] == '[' && bytes[2] == '?') {
    std::size_t at = 3;
    while (at < count && (std::isdigit(bytes[at]) != 0 || bytes[at] == ';')) ++at;
    if (at == count && !final) return incomplete;
    if (at < count && bytes[at] == 'c') return Token{Outcome::AttributesReport, at + 1, {}};
  }
  bool longerPossible = paste == Match::Prefix;
  const KeySequence* longest = nullptr;
  std::size_t longestLength = 0;
  for (std::size_t index = 0; index < table.count; ++index) {
    const KeySequence& entry = table.entries[index];
    const Match match = MatchOf(entry.bytes, entry.length, bytes, count);
    if (match == Match::Prefix) longerPossible = true;
    if (match == Match::Whole && entry.length > longestLength) {
      longest = &entry;
      longestLength = entry.length;
    }
  }
  if (longerPossible && !final) return incomplete;
  if (longest != nullptr) return Token{Outcome::Key, longestLength, longest->key};
  if (bytes[0] == escapeByte) return UnknownEscape(bytes, count, final);
  std::size_t length = CharacterLength(bytes, count);
  if (length == 0) {
    if (!final) return incomplete;
    length = count;
  }
  return Token{Outcome::Key, length, KeyOfCharacter(bytes, length), bytes[0] >= 0x20 && bytes[0] != 0x7F};
}

// The keys of a rush found to be a paste are gone with it.
void PushKey(KeyDecoder& decoder, KeyCodes key) {
  if (decoder.rushIsPaste || decoder.keysPushed - decoder.keysTaken == decodedKeyCapacity) return;
  decoder.keys[decoder.keysPushed++ % decodedKeyCapacity] = key;
}

void TakeByte(KeyDecoder& decoder, uint8_t byte);
void DecodePending(KeyDecoder& decoder, bool final);

enum class ReportState : uint8_t { Going, Ended, Broken };

// How far the bytes after ESC ] are the answer to the background query:
// 11;rgb: (or 11;rgba:) and hexadecimal channels split by /, then BEL or ESC \.
ReportState Examine(const uint8_t* report, std::size_t length) {
  std::size_t at = 0;
  for (; at < length && at < backgroundReportStartLength; ++at) {
    if (report[at] != static_cast<uint8_t>(backgroundReportStart[at])) return ReportState::Broken;
  }
  if (at < length && report[at] == 'a') ++at;
  if (at == length) return ReportState::Going;
  if (report[at++] != ':') return ReportState::Broken;
  for (; at < length; ++at) {
    const uint8_t byte = report[at];
    if (std::isxdigit(byte) != 0 || byte == '/') continue;
    if (byte == bellByte) return at + 1 == length ? ReportState::Ended : ReportState::Broken;
    if (byte != escapeByte) return ReportState::Broken;
    if (at + 1 == length) return ReportState::Going;
    return report[at + 1] == '\\' && at + 2 == length ? ReportState::Ended : ReportState::Broken;
  }
  return ReportState::Going;
}

// The colour of a whole answer: three channels (or four, the last one left
// out) of 1 to 4 hexadecimal digits each, each digit count its own scale.
std::optional<ReportedColour> ColourOfReport(const uint8_t* report, std::size_t length) {
  const uint8_t* at = static_cast<const uint8_t*>(std::memchr(report, ':', length));
  const uint8_t* end = report + length;
  uint16_t channels[4] = {};
  std::size_t count = 0;
  while (at != nullptr && at < end && (*at == ':' || *at == '/')) {
    ++at;
    uint32_t value = 0;
    int digits = 0;
    for (; at < end && std::isxdigit(*at) != 0; ++at, ++digits) {
      value = value * 16 + static_cast<uint32_t>(std::isdigit(*at) != 0 ? *at - '0' : std::tolower(*at) - 'a' + 10);
    }
    if (digits == 0 || digits > 4 || count == 4) return std::nullopt;
    channels[count++] = static_cast<uint16_t>(value * 65535 / ((1u << (4 * digits)) - 1));
  }
  if (count < 3) return std::nullopt;
  return ReportedColour{channels[0], channels[1], channels[2]};
}

// What began like the answer and is not one: one key without a command for
// the ESC ], then the bytes after it are keys again, unless they were
// already the answer's start, which goes with it. A byte that broke it off
// is taken afresh either way.
void AbandonReport(KeyDecoder& decoder, bool brokenByLastByte, bool final) {
  uint8_t held[reportCapacity];
  const std::size_t heldLength = decoder.reportLength;
  std::memcpy(held, decoder.report, heldLength);
  decoder.inReport = false;
  decoder.reportLength = 0;
  PushKey(decoder, unknownKey);
  const std::size_t answered = heldLength - (brokenByLastByte ? 1 : 0);
  const std::size_t first = answered >= backgroundReportStartLength ? answered : 0;
  for (std::size_t index = first; index < heldLength; ++index) TakeByte(decoder, held[index]);
  if (final) DecodePending(decoder, true);
}

bool AnswerBegun(const KeyDecoder& decoder) { return decoder.reportLength >= backgroundReportStartLength; }

void TakeReportByte(KeyDecoder& decoder, uint8_t byte) {
  if (decoder.reportLength == reportCapacity) {
    AbandonReport(decoder, false, false);
    TakeByte(decoder, byte);
    return;
  }
  decoder.report[decoder.reportLength++] = byte;
  switch (Examine(decoder.report, decoder.reportLength)) {
    case ReportState::Going:
      return;
    case ReportState::Ended:
      if (const auto colour = ColourOfReport(decoder.report, decoder.reportLength)) decoder.background = colour;
      decoder.inReport = false;
      decoder.reportLength = 0;
      return;
    case ReportState::Broken:
      AbandonReport(decoder, true, false);
      return;
  }
}

// Inside a paste every byte goes, until the closing bracket has gone by.
void TakePastedByte(KeyDecoder& decoder, uint8_t byte) {
  const char* end = decoder.table->pasteEnd;
  const std::size_t length = std::strlen(end);
  if (static_cast<uint8_t>(end[decoder.pasteEndMatched]) == byte) {
    if (++decoder.pasteEndMatched == length) decoder.inPaste = false;
    return;
  }
  // The closing bracket starts with its only Escape, so a mismatch can only
  // start it again.
  decoder.pasteEndMatched = static_cast<uint8_t>(end[0]) == byte ? 1 : 0;
}

// Hands out every key the pending bytes hold, and with final decides the
// rest.
void DecodePending(KeyDecoder& decoder, bool final) {
  if (decoder.pendingLength == 0) return;
  const Token token = NextToken(*decoder.table, decoder.pending, decoder.pendingLength, final);
  if (token.outcome == Outcome::Incomplete) {
    if (decoder.pendingLength == pendingCapacity) {
      // Only a control sequence grows this long.
      PushKey(decoder, unknownKey);
      decoder.pendingLength = 0;
      decoder.skippingSequence = true;
    }
    return;
  }
  uint8_t rest[pendingCapacity];
  const std::size_t restLength = decoder.pendingLength - token.length;
  std::memcpy(rest, decoder.pending + token.length, restLength);
  decoder.pendingLength = 0;
  if (token.outcome == Outcome::PasteStart) {
    PushKey(decoder, unknownKey);
    decoder.inPaste = true;
    decoder.pasteEndMatched = 0;
  } else if (token.outcome == Outcome::ReportStart) {
    decoder.inReport = true;
    decoder.reportLength = 0;
  } else if (token.outcome == Outcome::AttributesReport) {
    decoder.attributesReported = true;
  } else {
    decoder.rushHasText = decoder.rushHasText || token.text;
    PushKey(decoder, token.key);
  }
  // The bytes after the key start the next one, or a paste or a report
  // takes them.
  for (std::size_t index = 0; index < restLength; ++index) TakeByte(decoder, rest[index]);
  if (final) DecodePending(decoder, true);
}

void TakeByte(KeyDecoder& decoder, uint8_t byte) {
  if (decoder.inPaste) {
    TakePastedByte(decoder, byte);
    return;
  }
  if (decoder.inReport) {
    TakeReportByte(decoder, byte);
    return;
  }
  if (decoder.skippingSequence) {
    if (byte >= 0x20 && byte <= 0x7E) {
      decoder.skippingSequence = byte < 0x40;
      return;
    }
    decoder.skippingSequence = false;
  }
  decoder.pending[decoder.pendingLength++] = byte;
  DecodePending(decoder, false);
}

// What the passing of time decides: the key left waiting for its end, a
// paste that was never closed, a report that never ended: until it is
// plainly the answer it may be Alt and ] and keys, and is decided like any
// escape sequence; after that it is given as long as a paste.
void Advance(KeyDecoder& decoder, int64_t now_ms) {
  if (!decoder.anyByte) return;
  const int64_t quiet_ms = now_ms - decoder.lastByte_ms;
  if (quiet_ms >= decoder.escapeDelay_ms) {
    if (decoder.pendingLength > 0) DecodePending(decoder, true);
    decoder.skippingSequence = false;
    if (decoder.inReport && !AnswerBegun(decoder)) AbandonReport(decoder, false, true);
  }
  if (quiet_ms >= unclosedPaste_ms) {
    decoder.inPaste = false;
    if (decoder.inReport) AbandonReport(decoder, false, true);
  }
}

// A read after a pause begins a new rush.
void StartRush(KeyDecoder& decoder) {
  decoder.rushBytes = 0;
  decoder.rushHasText = false;
  decoder.rushIsPaste = false;
  decoder.rushFirstKey = decoder.keysPushed;
}

// The rush has grown past typing: it is one key without a command, and the
// keys it has given that are still waiting go with it.
void MakeRushAPaste(KeyDecoder& decoder) {
  decoder.keysPushed = std::max(decoder.keysTaken, decoder.rushFirstKey);
  decoder.pendingLength = 0;
  decoder.skippingSequence = false;
  PushKey(decoder, unknownKey);
  decoder.rushIsPaste = true;
}

}  // namespace

KeyTable BuildKeyTable(CapabilityLookup capability) {
  KeyTable table{};
  for (const RawSequence& entry : keypadApplicationSequences) Add(table, entry.bytes, entry.key);
  for (const NamedKey& entry : terminfoKeys) Add(table, capability(entry.capability), entry.key);
  for (const RawSequence& entry : commonSequences) Add(table, entry.bytes, entry.key);
  // The closing bracket is looked for inside any text: it must start with
  // its one Escape.
  const char* start = capability("PS");
  const char* end = capability("PE");
  if (!UsableSequence(start) || !UsableSequence(end) || end[0] != '\033' ||
      std::strchr(end + 1, '\033') != nullptr) {
    start = "\033[200~";
    end = "\033[201~";
  }
  std::strcpy(table.pasteStart, start);
  std::strcpy(table.pasteEnd, end);
  return table;
}

void ResetKeyDecoder(KeyDecoder& decoder, const KeyTable& table, int64_t escapeDelay_ms) {
  decoder.table = &table;
  decoder.escapeDelay_ms = std::max<int64_t>(escapeDelay_ms, 0);
  decoder.pendingLength = 0;
  decoder.skippingSequence = false;
  decoder.inPaste = false;
  decoder.pasteEndMatched = 0;
  decoder.anyByte = false;
  decoder.lastByte_ms = 0;
  decoder.rushBytes = 0;
  decoder.rushFirstKey = 0;
  decoder.rushHasText = false;
  decoder.rushIsPaste = false;
  decoder.inReport = false;
  decoder.reportLength = 0;
  decoder.background.reset();
  decoder.attributesReported = false;
  decoder.keysPushed = 0;
  decoder.keysTaken = 0;
}

// Bytes inside paste brackets are a paste already and never make a rush,
// so the brackets are followed through a rush and a rush through them; a
// report's bytes are no typing either. A rush of key sequences alone (keys
// bunched by a macro, a script or a slow link) carries no text and stays
// keys, however long; once it holds text as well it is a paste, whichever
// came first.
void FeedBytes(KeyDecoder& decoder, const uint8_t* bytes, std::size_t count, int64_t now_ms) {
  if (count == 0) return;
  Advance(decoder, now_ms);
  if (!decoder.anyByte || now_ms - decoder.lastByte_ms >= pasteRushGap_ms) StartRush(decoder);
  decoder.anyByte = true;
  decoder.lastByte_ms = now_ms;
  for (std::size_t index = 0; index < count; ++index) {
    if (!decoder.inPaste && !decoder.inReport) ++decoder.rushBytes;
    TakeByte(decoder, bytes[index]);
    if (!decoder.rushIsPaste && decoder.rushHasText && decoder.rushBytes > pasteRushBytes) MakeRushAPaste(decoder);
  }
}

std::optional<int64_t> KeyDeadline(const KeyDecoder& decoder) {
  if (decoder.inReport) {
    if (AnswerBegun(decoder)) return std::nullopt;
    return decoder.lastByte_ms + decoder.escapeDelay_ms;
  }
  if (decoder.pendingLength == 0) return std::nullopt;
  return decoder.lastByte_ms + decoder.escapeDelay_ms;
}

bool KeyArriving(KeyDecoder& decoder, int64_t now_ms) {
  Advance(decoder, now_ms);
  return decoder.keysPushed > decoder.keysTaken || decoder.pendingLength > 0;
}

bool TakeKey(KeyDecoder& decoder, int64_t now_ms, KeyCodes& key) {
  Advance(decoder, now_ms);
  if (decoder.keysPushed == decoder.keysTaken) return false;
  key = decoder.keys[decoder.keysTaken++ % decodedKeyCapacity];
  return true;
}

std::optional<ReportedColour> ReportedBackground(const KeyDecoder& decoder) { return decoder.background; }

bool AttributesReported(const KeyDecoder& decoder) { return decoder.attributesReported; }

}  // namespace gomoku::text
