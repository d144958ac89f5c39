#include "text/terminal/key_decoder.h"

#include <cstring>

namespace gomoku::text {

namespace {

constexpr uint8_t escapeByte = 0x1B;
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
  if (bytes == nullptr || bytes == reinterpret_cast<const char*>(-1)) return false;
  const std::size_t length = std::strlen(bytes);
  const auto first = static_cast<uint8_t>(bytes[0]);
  return length > 0 && length < keySequenceLength && (first < 0x20 || first == 0x7F);
}

// The first meaning a sequence is given is the one it keeps.
void Add(KeyTable& table, const char* bytes, KeyCodes key) {
  if (!UsableSequence(bytes) || InTable(table, bytes) || table.count == keyTableCapacity) return;
  KeySequence& entry = table.entries[table.count++];
  std::strcpy(entry.bytes, bytes);
  entry.key = key;
}

enum class TokenKind : uint8_t { Character, Sequence, Unknown };

struct Token {
  TokenKind kind;
  std::size_t length;
  KeyCodes key;
};

// A UTF-8 character's length, or 1 for a byte that does not start one.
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
  if (length > count) return 1;
  for (std::size_t next = 1; next < length; ++next) {
    if ((bytes[next] & 0xC0) != 0x80) return 1;
  }
  return length;
}

// An escape sequence no entry names, as far as it goes: a control sequence
// (ESC [ parameters, intermediates, final byte), ESC O and one byte, or ESC
// and a character, as Alt and a key send.
std::size_t UnknownEscapeLength(const uint8_t* bytes, std::size_t count) {
  if (bytes[1] == '[') {
    std::size_t length = 2;
    while (length < count && bytes[length] >= 0x30 && bytes[length] <= 0x3F) ++length;
    while (length < count && bytes[length] >= 0x20 && bytes[length] <= 0x2F) ++length;
    if (length < count && bytes[length] >= 0x40 && bytes[length] <= 0x7E) ++length;
    return length;
  }
  if (bytes[1] == 'O') return count >= 3 ? 3 : 2;
  return 1 + CharacterLength(bytes + 1, count - 1);
}

KeyCodes KeyOfCharacter(const uint8_t* bytes, std::size_t length) {
  if (length > 1 || bytes[0] >= 0x80) return CharacterKey(otherCharacterCode);
  if (bytes[0] == 0) return ExtendedKey(ctrlAtScanCode);
  // Enter is CR in raw mode, but some terminals send LF.
  if (bytes[0] == lineFeedCode) return enterKey;
  return CharacterKey(bytes[0]);
}

Token NextToken(const KeyTable& table, const uint8_t* bytes, std::size_t count) {
  const KeySequence* longest = nullptr;
  std::size_t longestLength = 0;
  for (std::size_t index = 0; index < table.count; ++index) {
    const KeySequence& entry = table.entries[index];
    const std::size_t length = std::strlen(entry.bytes);
    if (length > longestLength && length <= count && std::memcmp(entry.bytes, bytes, length) == 0) {
      longest = &entry;
      longestLength = length;
    }
  }
  if (longest != nullptr) return Token{TokenKind::Sequence, longestLength, longest->key};
  if (bytes[0] == escapeByte && count > 1) {
    return Token{TokenKind::Unknown, UnknownEscapeLength(bytes, count), unknownKey};
  }
  const std::size_t length = CharacterLength(bytes, count);
  return Token{TokenKind::Character, length, KeyOfCharacter(bytes, length)};
}

void PushKey(KeyDecoder& decoder, KeyCodes key) {
  if (decoder.keyCount == decodedKeyCapacity) return;
  decoder.keys[(decoder.firstKey + decoder.keyCount++) % decodedKeyCapacity] = key;
}

void CloseBurst(KeyDecoder& decoder) {
  const uint8_t* bytes = decoder.burst;
  const std::size_t length = decoder.burstLength;
  if (!decoder.burstOverflowed && length > 0) {
    std::size_t tokens = 0;
    bool allSequences = true;
    Token first{};
    for (std::size_t at = 0; at < length;) {
      const Token token = NextToken(*decoder.table, bytes + at, length - at);
      if (tokens++ == 0) first = token;
      allSequences = allSequences && token.kind == TokenKind::Sequence;
      at += token.length;
    }
    if (tokens == 1) {
      PushKey(decoder, first.key);
    } else if (allSequences && tokens <= decodedKeyCapacity - decoder.keyCount) {
      for (std::size_t at = 0; at < length;) {
        const Token token = NextToken(*decoder.table, bytes + at, length - at);
        PushKey(decoder, token.key);
        at += token.length;
      }
    } else {
      PushKey(decoder, unknownKey);
    }
  }
  decoder.burstLength = 0;
  decoder.burstOpen = false;
  decoder.burstOverflowed = false;
}

void Advance(KeyDecoder& decoder, int64_t now_ms) {
  if (decoder.burstOpen && now_ms - decoder.lastByte_ms >= burstGap_ms) CloseBurst(decoder);
}

}  // namespace

KeyTable BuildKeyTable(CapabilityLookup capability) {
  KeyTable table{};
  for (const RawSequence& entry : keypadApplicationSequences) Add(table, entry.bytes, entry.key);
  for (const NamedKey& entry : terminfoKeys) Add(table, capability(entry.capability), entry.key);
  for (const RawSequence& entry : commonSequences) Add(table, entry.bytes, entry.key);
  return table;
}

void ResetKeyDecoder(KeyDecoder& decoder, const KeyTable& table) {
  decoder.table = &table;
  decoder.burstLength = 0;
  decoder.burstOpen = false;
  decoder.burstOverflowed = false;
  decoder.lastByte_ms = 0;
  decoder.firstKey = 0;
  decoder.keyCount = 0;
}

void FeedBytes(KeyDecoder& decoder, const uint8_t* bytes, std::size_t count, int64_t now_ms) {
  if (count == 0) return;
  Advance(decoder, now_ms);
  for (std::size_t index = 0; index < count; ++index) {
    if (decoder.burstOverflowed) continue;
    if (decoder.burstLength == burstCapacity) {
      // Longer than any key: a paste. Its key is due now, not when it ends.
      decoder.burstOverflowed = true;
      PushKey(decoder, unknownKey);
      continue;
    }
    decoder.burst[decoder.burstLength++] = bytes[index];
  }
  decoder.burstOpen = true;
  decoder.lastByte_ms = now_ms;
}

std::optional<int64_t> BurstDeadline(const KeyDecoder& decoder) {
  if (!decoder.burstOpen) return std::nullopt;
  return decoder.lastByte_ms + burstGap_ms;
}

bool KeyArriving(KeyDecoder& decoder, int64_t now_ms) {
  Advance(decoder, now_ms);
  return decoder.keyCount > 0 || (decoder.burstOpen && !decoder.burstOverflowed);
}

bool TakeKey(KeyDecoder& decoder, int64_t now_ms, KeyCodes& key) {
  Advance(decoder, now_ms);
  if (decoder.keyCount == 0) return false;
  key = decoder.keys[decoder.firstKey];
  decoder.firstKey = (decoder.firstKey + 1) % decodedKeyCapacity;
  --decoder.keyCount;
  return true;
}

}  // namespace gomoku::text
