#include "text/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "text/key_codes.h"

using namespace gomoku::text;

namespace gomoku::text {
std::ostream& operator<<(std::ostream& out, const KeyCodes& key) {
  out << key.codes[0];
  if (key.count == 2) out << "," << key.codes[1];
  return out;
}
}  // namespace gomoku::text

namespace {

constexpr KeyCodes f1 = ExtendedKey(f1ScanCode);
constexpr KeyCodes escape = CharacterKey(27);
constexpr KeyCodes nothing = unknownKey;

// Terminfo entries as the terminal types have them (the key strings only).
struct Capability {
  const char* name;
  const char* value;
};

struct TerminfoEntry {
  const char* name;
  std::vector<Capability> capabilities;
};

std::ostream& operator<<(std::ostream& out, const TerminfoEntry& entry) {
  return out << entry.name;
}

const TerminfoEntry xterm{
    "xterm", {{"kcuu1", "\033OA"},  {"kcud1", "\033OB"},  {"kcub1", "\033OD"}, {"kcuf1", "\033OC"},
              {"khome", "\033OH"},  {"kend", "\033OF"},   {"kpp", "\033[5~"},  {"knp", "\033[6~"},
              {"kich1", "\033[2~"}, {"kdch1", "\033[3~"}, {"kent", "\033OM"},  {"kbs", "\177"},
              {"kf1", "\033OP"},    {"ka1", "\033Ow"},    {"ka3", "\033Oy"},   {"kb2", "\033Ou"},
              {"kc1", "\033Oq"},    {"kc3", "\033Os"},    {"ka2", "\033Ox"},   {"kb1", "\033Ot"},
              {"kb3", "\033Ov"},    {"kc2", "\033Or"}}};
// vt100 and putty name the keypad's sequences by the VT100's own layout:
// their ka1 is the keypad's 1, ka3 its 3, kb2 its 2, kc1 its 0, kc3 its dot.
const TerminfoEntry vt100{"vt100",
                          {{"kcuu1", "\033OA"},
                           {"kcud1", "\033OB"},
                           {"kcub1", "\033OD"},
                           {"kcuf1", "\033OC"},
                           {"kent", "\033OM"},
                           {"kbs", "\b"},
                           {"kf1", "\033OP"},
                           {"ka1", "\033Oq"},
                           {"ka3", "\033Os"},
                           {"kb2", "\033Or"},
                           {"kc1", "\033Op"},
                           {"kc3", "\033On"}}};
const TerminfoEntry putty{"putty",
                          {{"kcuu1", "\033OA"},
                           {"kcud1", "\033OB"},
                           {"kcub1", "\033OD"},
                           {"kcuf1", "\033OC"},
                           {"khome", "\033[1~"},
                           {"kend", "\033[4~"},
                           {"kpp", "\033[5~"},
                           {"knp", "\033[6~"},
                           {"kent", "\033OM"},
                           {"ka1", "\033Oq"},
                           {"ka3", "\033Os"},
                           {"kb2", "\033Or"},
                           {"kc1", "\033Op"},
                           {"kc3", "\033On"}}};
const TerminfoEntry linuxConsole{"linux",
                                 {{"kcuu1", "\033[A"},
                                  {"kcud1", "\033[B"},
                                  {"kcub1", "\033[D"},
                                  {"kcuf1", "\033[C"},
                                  {"khome", "\033[1~"},
                                  {"kend", "\033[4~"},
                                  {"kb2", "\033[G"},
                                  {"kf1", "\033[[A"}}};
// Home and the page keys in forms no other terminal uses.
const TerminfoEntry sun{"sun",
                        {{"kcuu1", "\033[A"},
                         {"khome", "\033[214z"},
                         {"kend", "\033[220z"},
                         {"kpp", "\033[216z"},
                         {"knp", "\033[222z"}}};
const TerminfoEntry bare{"no keys named", {}};

const TerminfoEntry* lookedUp = nullptr;

const char* FakeCapability(const char* name) {
  for (const Capability& capability : lookedUp->capabilities) {
    if (std::strcmp(capability.name, name) == 0) return capability.value;
  }
  return nullptr;
}

KeyTable TableOf(const TerminfoEntry& entry) {
  lookedUp = &entry;
  return BuildKeyTable(FakeCapability);
}

// A decoder fed at chosen moments of a virtual clock.
class Decoder {
 public:
  explicit Decoder(const TerminfoEntry& entry = xterm) : table(TableOf(entry)) {
    ResetKeyDecoder(*decoder, table);
  }

  void Feed(std::string_view bytes, int64_t at_ms) {
    FeedBytes(*decoder, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), at_ms);
  }
  // Every key complete at at_ms.
  std::vector<KeyCodes> Keys(int64_t at_ms) {
    std::vector<KeyCodes> keys;
    KeyCodes key{};
    while (TakeKey(*decoder, at_ms, key)) keys.push_back(key);
    return keys;
  }
  // The keys of bytes sent in one go, once the pause after them has passed.
  std::vector<KeyCodes> KeysOf(std::string_view bytes) {
    Feed(bytes, 0);
    return Keys(burstGap_ms);
  }
  bool Arriving(int64_t at_ms) { return KeyArriving(*decoder, at_ms); }
  std::optional<int64_t> Deadline() const { return BurstDeadline(*decoder); }

 private:
  KeyTable table;
  std::unique_ptr<KeyDecoder> decoder = std::make_unique<KeyDecoder>();
};

using Keys = std::vector<KeyCodes>;

struct Sequence {
  const char* bytes;
  const char* name;
  KeyCodes key;
};

// The keypad in application mode, 0 to 9, Enter, * + , - . /.
const Sequence keypadSequences[] = {
    {"\033Op", "0 as Insert", insertKey}, {"\033Oq", "1 as End", endKey},
    {"\033Or", "2 as Down", downKey},     {"\033Os", "3 as PgDn", pageDownKey},
    {"\033Ot", "4 as Left", leftKey},     {"\033Ou", "5 as the centre", centreKey},
    {"\033Ov", "6 as Right", rightKey},   {"\033Ow", "7 as Home", homeKey},
    {"\033Ox", "8 as Up", upKey},         {"\033Oy", "9 as PgUp", pageUpKey},
    {"\033OM", "Enter", enterKey},        {"\033Oj", "*", CharacterKey('*')},
    {"\033Ok", "+", CharacterKey('+')},   {"\033Ol", ",", CharacterKey(',')},
    {"\033Om", "-", CharacterKey('-')},   {"\033On", ". as Delete", deleteKey},
    {"\033Oo", "/", CharacterKey('/')},
};

class KeypadTest : public ::testing::TestWithParam<TerminfoEntry> {};

TEST_P(KeypadTest, ApplicationModeKeypadIsTheKeypadWithNumLockOffWhateverTheEntryCallsIt) {
  Decoder decoder(GetParam());
  for (const Sequence& sequence : keypadSequences) {
    EXPECT_EQ(decoder.KeysOf(sequence.bytes), Keys{sequence.key}) << "keypad " << sequence.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Entries, KeypadTest,
                         ::testing::Values(xterm, vt100, putty, linuxConsole, sun, bare),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& character : name) {
                             if (!std::isalnum(static_cast<unsigned char>(character)))
                               character = '_';
                           }
                           return name;
                         });

struct NamedCase {
  const TerminfoEntry* entry;
  Sequence sequence;
};

std::ostream& operator<<(std::ostream& out, const NamedCase& entry) {
  return out << entry.entry->name << " " << entry.sequence.name;
}

// Forms that only the terminfo entry names, and the common forms it leaves
// out, each under an entry that gives them.
const NamedCase namedCases[] = {
    {&sun, {"\033[214z", "Home", homeKey}},
    {&sun, {"\033[220z", "End", endKey}},
    {&sun, {"\033[216z", "PgUp", pageUpKey}},
    {&sun, {"\033[222z", "PgDn", pageDownKey}},
    {&linuxConsole, {"\033[[A", "F1", f1}},
    {&linuxConsole, {"\033[G", "the keypad's 5", centreKey}},
    {&xterm, {"\033OP", "F1", f1}},
    {&xterm, {"\177", "Backspace", CharacterKey(8)}},
    {&vt100, {"\b", "Backspace", CharacterKey(8)}},
    {&bare, {"\033[A", "Up", upKey}},
    {&bare, {"\033OA", "Up in application mode", upKey}},
    {&bare, {"\033[B", "Down", downKey}},
    {&bare, {"\033OB", "Down in application mode", downKey}},
    {&bare, {"\033[C", "Right", rightKey}},
    {&bare, {"\033OC", "Right in application mode", rightKey}},
    {&bare, {"\033[D", "Left", leftKey}},
    {&bare, {"\033OD", "Left in application mode", leftKey}},
    {&bare, {"\033[1~", "Home (VT220)", homeKey}},
    {&bare, {"\033[7~", "Home (rxvt)", homeKey}},
    {&bare, {"\033[H", "Home (ANSI)", homeKey}},
    {&bare, {"\033OH", "Home in application mode", homeKey}},
    {&bare, {"\033[4~", "End (VT220)", endKey}},
    {&bare, {"\033[8~", "End (rxvt)", endKey}},
    {&bare, {"\033[F", "End (ANSI)", endKey}},
    {&bare, {"\033OF", "End in application mode", endKey}},
    {&bare, {"\033[5~", "PgUp", pageUpKey}},
    {&bare, {"\033[6~", "PgDn", pageDownKey}},
    {&bare, {"\033[2~", "Insert", insertKey}},
    {&bare, {"\033[3~", "Delete", deleteKey}},
    {&bare, {"\033[E", "the keypad's 5", centreKey}},
    {&bare, {"\033OE", "the keypad's 5 in application mode", centreKey}},
    {&putty, {"\033[1~", "Home", homeKey}},
    {&putty, {"\033[4~", "End", endKey}},
};

class NamedKeyTest : public ::testing::TestWithParam<NamedCase> {};

TEST_P(NamedKeyTest, KeyComesFromTheEntryOrTheCommonFormsItLeavesOut) {
  Decoder decoder(*GetParam().entry);
  EXPECT_EQ(decoder.KeysOf(GetParam().sequence.bytes), Keys{GetParam().sequence.key});
}

INSTANTIATE_TEST_SUITE_P(Entries, NamedKeyTest, ::testing::ValuesIn(namedCases));

TEST(KeyTableTest, AKeyStringThatBeginsWithAPrintableCharacterIsLeftOut) {
  const TerminfoEntry odd{"odd", {{"kcuu1", "k"}, {"kcud1", "j1"}}};
  Decoder decoder(odd);
  EXPECT_EQ(decoder.KeysOf("k"), Keys{CharacterKey('k')});
  EXPECT_EQ(decoder.KeysOf("j1"), Keys{nothing}) << "two letters at once are a paste";
}

struct BurstCase {
  const char* name;
  std::string bytes;
  Keys keys;
};

std::ostream& operator<<(std::ostream& out, const BurstCase& entry) { return out << entry.name; }

const BurstCase burstCases[] = {
    {"a letter", "q", {CharacterKey('q')}},
    {"Enter", "\r", {enterKey}},
    {"a line feed, as Enter", "\n", {enterKey}},
    {"Ctrl-C", "\003", {CharacterKey(ctrlCCode)}},
    {"Ctrl-@, not a prefix", std::string(1, '\0'), {ExtendedKey(3)}},
    {"a UTF-8 character", "\xC3\xA9", {CharacterKey(0xFF)}},
    {"a byte of another code page", "\xE9", {CharacterKey(0xFF)}},
    {"a lone Escape", "\033", {escape}},
    {"Alt and a letter", "\033n", {nothing}},
    {"Alt and a UTF-8 character", "\033\xC3\xA9", {nothing}},
    {"Escape twice and a letter", "\033\033a", {nothing}},
    {"an unknown control sequence", "\033[99;5z", {nothing}},
    {"an unknown application key", "\033O9", {nothing}},
    {"a cut-off control sequence", "\033[1;", {nothing}},
    {"a cut-off application key", "\033O", {nothing}},
    {"the paste bracket", "\033[200~", {nothing}},
    {"a paste in brackets", "\033[200~quit\r\033[201~", {nothing}},
    {"two letters", "qn", {nothing}},
    {"a letter after a cursor key", "\033[Aq", {nothing}},
    {"a held cursor key", "\033[A\033[A\033[C", {upKey, upKey, rightKey}},
    {"keypad keys bunched up", "\033Ox\033Or\033Ou", {upKey, downKey, centreKey}},
    {"keypad Enter among cursor keys", "\033[A\033OM", {upKey, enterKey}},
};

class BurstTest : public ::testing::TestWithParam<BurstCase> {};

TEST_P(BurstTest, BurstIsOneKeyOrKeysWithoutCharactersOrNothingAtAll) {
  Decoder decoder;
  EXPECT_EQ(decoder.KeysOf(GetParam().bytes), GetParam().keys);
}

INSTANTIATE_TEST_SUITE_P(Bursts, BurstTest, ::testing::ValuesIn(burstCases));

TEST(BurstTimingTest, AKeyIsCompleteOnlyOnceNoByteHasFollowedForTheGap) {
  Decoder decoder;
  EXPECT_FALSE(decoder.Deadline().has_value());
  EXPECT_FALSE(decoder.Arriving(0));
  decoder.Feed("\033", 100);
  EXPECT_EQ(decoder.Deadline(), 100 + burstGap_ms);
  EXPECT_TRUE(decoder.Arriving(100 + burstGap_ms - 1));
  EXPECT_EQ(decoder.Keys(100 + burstGap_ms - 1), Keys{});
  EXPECT_EQ(decoder.Keys(100 + burstGap_ms), Keys{escape});
  EXPECT_FALSE(decoder.Arriving(100 + burstGap_ms));
  EXPECT_FALSE(decoder.Deadline().has_value());
}

TEST(BurstTimingTest, ASequenceSplitAcrossReadsWithinTheGapIsOneKey) {
  Decoder decoder;
  decoder.Feed("\033[", 0);
  decoder.Feed("A", burstGap_ms - 1);
  EXPECT_EQ(decoder.Keys(2 * burstGap_ms - 2), Keys{});
  EXPECT_EQ(decoder.Keys(2 * burstGap_ms - 1), Keys{upKey});
}

TEST(BurstTimingTest, ALetterAfterAPauseIsAKeyOfItsOwnEvenAfterAnEscape) {
  Decoder decoder;
  decoder.Feed("\033", 0);
  decoder.Feed("n", burstGap_ms + 5);
  EXPECT_EQ(decoder.Keys(2 * burstGap_ms + 5), (Keys{escape, CharacterKey('n')}));
}

TEST(BurstTimingTest, ASequenceCutByAPauseGivesEscapeAndThenNoLetters) {
  Decoder decoder;
  decoder.Feed("\033", 0);
  decoder.Feed("[A", burstGap_ms);
  EXPECT_EQ(decoder.Keys(2 * burstGap_ms), (Keys{escape, nothing}));
}

TEST(BurstTimingTest, KeysOfLaterBurstsWaitBehindTheEarlierOnes) {
  Decoder decoder;
  decoder.Feed("\033[A", 0);
  decoder.Feed("\033[B", 100);
  decoder.Feed("q", 200);
  EXPECT_EQ(decoder.Keys(300), (Keys{upKey, downKey, CharacterKey('q')}));
}

TEST(BurstTimingTest, A64KiBPasteIsOneKeyDueBeforeThePasteEnds) {
  Decoder decoder;
  std::string chunk;
  while (chunk.size() < 4096) chunk += "quit and play a new game\r";
  chunk.resize(4096);
  decoder.Feed(chunk, 0);
  EXPECT_EQ(decoder.Keys(1), Keys{nothing})
      << "the key comes once the paste is longer than any key";
  for (int64_t read = 1; read < 16; ++read) decoder.Feed(chunk, read);
  EXPECT_FALSE(decoder.Arriving(16)) << "the rest of the paste is no key";
  EXPECT_EQ(decoder.Keys(16 + burstGap_ms), Keys{});
  decoder.Feed("n", 100);
  EXPECT_EQ(decoder.Keys(100 + burstGap_ms), Keys{CharacterKey('n')});
}

TEST(BurstTimingTest, InputThatNeverPausesGivesOneKeyAndNoMore) {
  Decoder decoder;
  int keys = 0;
  for (int64_t at = 0; at < 10000; at += burstGap_ms - 1) {
    decoder.Feed("\033[A", at);
    keys += static_cast<int>(decoder.Keys(at).size());
  }
  EXPECT_EQ(keys, 1);
}

}  // namespace
