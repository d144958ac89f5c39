/*
 * Feeds bytes to the key decoder at invented moments and compares the keys, deadlines and terminal
 * reports that come out. A terminfo entry becomes a key table through a fake lookup, a Decoder
 * object holds that table and the decoding state, and tables of cases run over it: single
 * sequences, whole streams, rushes of input and reports. Time moves only by the moments passed in,
 * never backwards within one decoder, so a delay is tested to the millisecond without sleeping.
 */
#include "text/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "text/key_codes.h"

using namespace gomoku::text;

namespace gomoku::text {
// Stands in gomoku::text, not in the unnamed namespace below, so that googletest's printer finds
// it by argument-dependent lookup when a comparison of keys fails.
std::ostream& operator<<(std::ostream& out, const KeyCodes& key) {
  out << key.codes[0];
  if (key.count == 2) out << "," << key.codes[1];
  return out;
}
}  // namespace gomoku::text

namespace {

constexpr KeyCodes f1 = ExtendedKey(f1ScanCode);
// The key for input that is used up but means nothing: Alt with a letter, an unknown sequence, or
// a whole paste. It is not the same as an empty list, which says that no key has come yet.
constexpr KeyCodes nothing = unknownKey;

// Terminfo entries as the terminal types have them (the key strings only).
struct Capability {
  const char* name;
  const char* value;
};

// A capability the entry lacks is simply not listed; FakeCapability then answers null for it.
struct TerminfoEntry {
  const char* name;
  std::vector<Capability> capabilities;
};

// Without an operator like this one googletest would print a parameter as its raw bytes. The case
// types below have theirs for the same reason.
std::ostream& operator<<(std::ostream& out, const TerminfoEntry& entry) {
  return out << entry.name;
}

// The entry a Decoder takes when none is given. Its Backspace is \177, which must still come out
// as code 8, the same as vt100's \b.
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
// Home and End are named here in the VT220 forms, which namedCases also tries under an entry that
// names nothing, so both ways to the same key are covered.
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
// F1 is "\033[[A": the second bracket would by itself be a valid last byte of a control sequence,
// so a decoder that stopped there would give an unknown key and then a letter A.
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
// With nothing named, every key has to come from the common forms the table adds by itself.
const TerminfoEntry bare{"no keys named", {}};

// The lookup handed to BuildKeyTable gets only a capability's name, so the entry to search reaches
// it through this pointer. It must be set before a table is built.
const TerminfoEntry* lookedUp = nullptr;

// Null for a name that is not listed, the same answer TerminfoString gives for an absent
// capability.
const char* FakeCapability(const char* name) {
  for (const Capability& capability : lookedUp->capabilities) {
    if (std::strcmp(capability.name, name) == 0) return capability.value;
  }
  return nullptr;
}

// Sets lookedUp anew for each table, so that an entry local to one test is not read while the
// table for the next one is built.
KeyTable TableOf(const TerminfoEntry& entry) {
  lookedUp = &entry;
  return BuildKeyTable(FakeCapability);
}

// A decoder fed at chosen moments of a virtual clock.
class Decoder {
 public:
  // The members are initialised in the order they are declared, so the table is built and the
  // decoder allocated before the body joins them.
  explicit Decoder(const TerminfoEntry& entry = xterm, int64_t escapeDelay_ms = defaultEscapeDelay_ms)
      : table(TableOf(entry)), delay_ms(escapeDelay_ms) {
    ResetKeyDecoder(*decoder, table, escapeDelay_ms);
  }

  // All the bytes of one call count as a single read at at_ms. A literal turned into a string_view
  // ends at its first NUL, so a case with a NUL byte has to pass a std::string.
  void Feed(std::string_view bytes, int64_t at_ms) {
    FeedBytes(*decoder, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), at_ms);
  }
  // Every key complete at at_ms.
  std::vector<KeyCodes> Keys(int64_t at_ms) {
    // Taking keys until there are none left shows a key too many as well as one too few.
    std::vector<KeyCodes> keys;
    KeyCodes key{};
    while (TakeKey(*decoder, at_ms, key)) keys.push_back(key);
    return keys;
  }
  // The keys of bytes sent in one go, once the escape delay after them has
  // passed; each call a pause after the one before.
  std::vector<KeyCodes> KeysOf(std::string_view bytes) {
    // With an escape delay of 500 the first call feeds at 0 and takes the keys at 500, the moment
    // a lone Escape is due; the second feeds at 500 + unclosedPaste_ms. The long pause keeps the
    // bytes of two calls from being joined into one sequence or one rush.
    Feed(bytes, pause_ms);
    const std::vector<KeyCodes> keys = Keys(pause_ms + delay_ms);
    pause_ms += delay_ms + unclosedPaste_ms;
    return keys;
  }
  // True while the start of a key waits for more bytes or for its delay. The rest of a paste does
  // not count, since its one key was given as it began.
  bool Arriving(int64_t at_ms) { return KeyArriving(*decoder, at_ms); }
  // Empty until a whole answer with a well-formed colour has been read.
  std::optional<ReportedColour> Background() const { return ReportedBackground(*decoder); }
  bool Attributes() const { return AttributesReported(*decoder); }
  // When the waiting start of a key will be decided without further bytes; empty if none waits.
  std::optional<int64_t> Deadline() const { return KeyDeadline(*decoder); }

 private:
  // Declared before the decoder and so destroyed after it.
  KeyTable table;
  int64_t delay_ms;
  // The clock of KeysOf alone. Feed and Keys take the caller's moments and do not move it, so a
  // test should keep to one way or the other.
  int64_t pause_ms = 0;
  std::unique_ptr<KeyDecoder> decoder = std::make_unique<KeyDecoder>();
};

using Keys = std::vector<KeyCodes>;

// One key's bytes and the single key they must give. The bytes are a C string and cannot hold a
// NUL.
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

// Runs once for each terminfo entry, with the same expected keys.
class KeypadTest : public ::testing::TestWithParam<TerminfoEntry> {};

// "\033Oq" is ka1 in the vt100 entry, where xterm has "\033Ow" as ka1; had the table gone by those
// names, the keypad's 1 would be End on one and Home on the other. One decoder takes the whole
// list, kept apart by the pauses of KeysOf.
TEST_P(KeypadTest, ApplicationModeKeypadIsTheKeypadWithNumLockOffWhateverTheEntryCallsIt) {
  Decoder decoder(GetParam());
  for (const Sequence& sequence : keypadSequences) {
    EXPECT_EQ(decoder.KeysOf(sequence.bytes), Keys{sequence.key}) << "keypad " << sequence.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Entries, KeypadTest,
                         ::testing::Values(xterm, vt100, putty, linuxConsole, sun, bare),
                         [](const auto& entry) {
                           // A test's name may hold only ASCII letters, digits and underscores, so
                           // "no keys named" becomes "no_keys_named". Two entries must not end up
                           // with the same name.
                           std::string name = entry.param.name;
                           for (char& character : name) {
                             // The cast matters because isalnum is undefined for a negative char.
                             if (!std::isalnum(static_cast<unsigned char>(character)))
                               character = '_';
                           }
                           return name;
                         });

// Points to one of the entries above, which live as long as the program.
struct NamedCase {
  const TerminfoEntry* entry;
  Sequence sequence;
};

// Both names are needed, as the same key is tried under several entries.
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

// Backspace shows the first half: \177 under xterm and \b under vt100 both give code 8. The entry
// without keys shows the second: "\033[1~", "\033[7~", "\033[H" and "\033OH" are all Home though
// nothing names them.
TEST_P(NamedKeyTest, KeyComesFromTheEntryOrTheCommonFormsItLeavesOut) {
  Decoder decoder(*GetParam().entry);
  EXPECT_EQ(decoder.KeysOf(GetParam().sequence.bytes), Keys{GetParam().sequence.key});
}

INSTANTIATE_TEST_SUITE_P(Entries, NamedKeyTest, ::testing::ValuesIn(namedCases));

// Were such a string taken as the entry says, typing k would move the cursor up. A longer string
// is left out by its first character too, so "j1" stays two keys.
TEST(KeyTableTest, AKeyStringThatBeginsWithAPrintableCharacterIsLeftOut) {
  const TerminfoEntry odd{"odd", {{"kcuu1", "k"}, {"kcud1", "j1"}}};
  Decoder decoder(odd);
  EXPECT_EQ(decoder.KeysOf("k"), Keys{CharacterKey('k')});
  EXPECT_EQ(decoder.KeysOf("j1"), (Keys{CharacterKey('j'), CharacterKey('1')}));
}

// These two strings are Home and End (rxvt) under an entry that names no keys. As this entry's
// paste brackets they must win over those forms: the quit between them vanishes into one unknown
// key, and the n after them acts.
TEST(KeyTableTest, TheEntrysOwnPasteBracketsAreTheOnesDiscarded) {
  const TerminfoEntry own{"own brackets", {{"PS", "\033[7~"}, {"PE", "\033[8~"}}};
  Decoder decoder(own);
  EXPECT_EQ(decoder.KeysOf("\033[7~quit\033[8~n"), (Keys{nothing, CharacterKey('n')}));
}

// Bytes sent in one go; the keys they give once the escape delay has passed.
// A stream that does not end in the start of a key gives all of its keys at
// once, without waiting.
struct StreamCase {
  const char* name;
  // A std::string, because the Ctrl-@ case is a single NUL byte.
  std::string bytes;
  Keys keys;
  // Whether the bytes end in something that could still grow into a longer key, so that the last
  // key comes only with the escape delay.
  bool waits;
};

std::ostream& operator<<(std::ostream& out, const StreamCase& entry) { return out << entry.name; }

// 43 bytes: the two that open the sequence, forty digits and the final m.
const std::string longSequence = "\033[" + std::string(40, '1') + "m";

// \xE9 waits because it is also the first byte of a three-byte UTF-8 character; left alone, it
// gives the same 0xFF as a whole character does. In "\033\033a" the second Escape settles the
// first as a key of its own and then joins the a as Alt.
const StreamCase streamCases[] = {
    {"a letter", "q", {CharacterKey('q')}, false},
    {"Enter", "\r", {enterKey}, false},
    {"a line feed, as Enter", "\n", {enterKey}, false},
    {"Ctrl-C", "\003", {CharacterKey(ctrlCCode)}, false},
    {"Ctrl-@, not a prefix", std::string(1, '\0'), {ExtendedKey(3)}, false},
    {"a UTF-8 character", "\xC3\xA9", {CharacterKey(0xFF)}, false},
    {"a byte of another code page", "\xE9", {CharacterKey(0xFF)}, true},
    {"a UTF-8 character cut off", "\xC3", {CharacterKey(0xFF)}, true},
    {"a lone Escape", "\033", {escapeKey}, true},
    {"Alt and a letter", "\033n", {nothing}, false},
    {"Alt and a UTF-8 character", "\033\xC3\xA9", {nothing}, false},
    {"Escape twice and a letter", "\033\033a", {escapeKey, nothing}, false},
    {"an unknown control sequence", "\033[99;5z", {nothing}, false},
    {"an unknown application key", "\033O9", {nothing}, false},
    {"a cut-off control sequence", "\033[1;", {nothing}, true},
    {"a cut-off application key", "\033O", {nothing}, true},
    {"a control sequence cut off by Enter", "\033[1;\r", {nothing, enterKey}, false},
    {"the paste bracket", "\033[200~", {nothing}, false},
    {"a paste in brackets", "\033[200~quit\r\033[201~", {nothing}, false},
    {"a key after a paste", "\033[200~quit\033[201~n", {nothing, CharacterKey('n')}, false},
    {"a paste with an Escape just before its closing bracket", "\033[200~x\033\033[201~n",
     {nothing, CharacterKey('n')}, false},
    {"two letters", "qn", {CharacterKey('q'), CharacterKey('n')}, false},
    {"a letter after a cursor key", "\033[Aq", {upKey, CharacterKey('q')}, false},
    {"Up and Enter", "\033[A\r", {upKey, enterKey}, false},
    {"Right Right Enter", "\033OC\033OC\r", {rightKey, rightKey, enterKey}, false},
    {"Enter Enter", "\r\r", {enterKey, enterKey}, false},
    {"a held cursor key", "\033[A\033[A\033[C", {upKey, upKey, rightKey}, false},
    {"keypad keys bunched up", "\033Ox\033Or\033Ou", {upKey, downKey, centreKey}, false},
    {"keypad Enter among cursor keys", "\033[A\033OM", {upKey, enterKey}, false},
    {"a key, then an Escape", "n\033", {CharacterKey('n'), escapeKey}, true},
};

class StreamTest : public ::testing::TestWithParam<StreamCase> {};

// The keys are taken twice, at the moment of the read and once the escape delay is over. For
// "n\033" the n must be in the first lot and Escape in the second; for a stream that does not wait
// the second must be empty.
TEST_P(StreamTest, KeysComeInTheOrderTypedAndOnlyTheStartOfAKeyWaits) {
  Decoder decoder;
  decoder.Feed(GetParam().bytes, 0);
  Keys atOnce = decoder.Keys(0);
  const Keys later = decoder.Keys(defaultEscapeDelay_ms);
  if (GetParam().waits) {
    EXPECT_FALSE(later.empty()) << "the last key waits for the escape delay";
  } else {
    EXPECT_TRUE(later.empty()) << "every key is handed out as soon as its bytes are in";
  }
  // Joined again, the two lots must be the expected keys in the order typed.
  atOnce.insert(atOnce.end(), later.begin(), later.end());
  EXPECT_EQ(atOnce, GetParam().keys);
}

INSTANTIATE_TEST_SUITE_P(Streams, StreamTest, ::testing::ValuesIn(streamCases));

// The delay counts from the read, not from the first question: fed at 100 with a delay of 500,
// Escape still waits at 599 and is a key at 600.
TEST(KeyTimingTest, ALoneEscapeWaitsTheEscapeDelayAndNoLonger) {
  for (const int64_t delay_ms : {defaultEscapeDelay_ms, int64_t{0}, int64_t{500}}) {
    Decoder decoder(xterm, delay_ms);
    EXPECT_FALSE(decoder.Deadline().has_value());
    EXPECT_FALSE(decoder.Arriving(0));
    decoder.Feed("\033", 100);
    EXPECT_EQ(decoder.Deadline(), 100 + delay_ms);
    // With no delay there is no moment at which Escape waits; 100 + 0 - 1 would lie before the
    // read itself.
    if (delay_ms > 0) {
      EXPECT_TRUE(decoder.Arriving(100 + delay_ms - 1));
      EXPECT_EQ(decoder.Keys(100 + delay_ms - 1), Keys{}) << "delay " << delay_ms;
    }
    EXPECT_EQ(decoder.Keys(100 + delay_ms), Keys{escapeKey}) << "delay " << delay_ms;
    EXPECT_FALSE(decoder.Arriving(100 + delay_ms));
    EXPECT_FALSE(decoder.Deadline().has_value());
  }
}

// The second read comes one millisecond before the Escape would be given up, and the completed key
// is due at that same moment, with no further wait.
TEST(KeyTimingTest, ASequenceSplitAcrossReadsWithinTheDelayIsOneKeyOnceComplete) {
  Decoder decoder;
  decoder.Feed("\033[", 0);
  EXPECT_EQ(decoder.Keys(defaultEscapeDelay_ms - 1), Keys{});
  decoder.Feed("A", defaultEscapeDelay_ms - 1);
  EXPECT_EQ(decoder.Keys(defaultEscapeDelay_ms - 1), Keys{upKey});
}

// A letter is handed out as it is read and is not held back in case more text follows.
TEST(KeyTimingTest, TwoLettersReadApartWithinTheDelayAreTwoKeys) {
  Decoder decoder;
  decoder.Feed("n", 0);
  EXPECT_EQ(decoder.Keys(0), Keys{CharacterKey('n')});
  decoder.Feed("q", 4);
  EXPECT_EQ(decoder.Keys(4), Keys{CharacterKey('q')});
}

// The keys are taken only after both reads, so the decoder has to go by the times of the bytes.
// Going by their order alone, it would see "\033n" and give Alt and a letter.
TEST(KeyTimingTest, ALetterAfterTheDelayIsAKeyOfItsOwnEvenAfterAnEscape) {
  Decoder decoder;
  decoder.Feed("\033", 0);
  decoder.Feed("n", defaultEscapeDelay_ms + 5);
  EXPECT_EQ(decoder.Keys(defaultEscapeDelay_ms + 5), (Keys{escapeKey, CharacterKey('n')}));
}

// Nothing is taken between the reads, as when the program is busy: the keys queue up and come out
// in the order read.
TEST(KeyTimingTest, KeysOfLaterReadsWaitBehindTheEarlierOnes) {
  Decoder decoder;
  decoder.Feed("\033[A", 0);
  decoder.Feed("\033[B", 100);
  decoder.Feed("q", 200);
  EXPECT_EQ(decoder.Keys(300), (Keys{upKey, downKey, CharacterKey('q')}));
}

// Read in pieces, as one that long at once would be a paste.
TEST(KeyTimingTest, AControlSequenceLongerThanAnyKeyIsOneKeyAndTheRestOfItIsDropped) {
  Decoder decoder;
  const std::string bytes = longSequence + "q";
  Keys keys;
  // The offset serves as the clock: 44 bytes make five reads, at 0, 10, 20, 30 and 40 ms. The last
  // is "11mq", so digits that come after the sequence has been given up must still be swallowed up
  // to the m.
  for (std::size_t at = 0; at < bytes.size(); at += 10) {
    const auto now_ms = static_cast<int64_t>(at);
    decoder.Feed(bytes.substr(at, 10), now_ms);
    const Keys taken = decoder.Keys(now_ms);
    keys.insert(keys.end(), taken.begin(), taken.end());
  }
  EXPECT_EQ(keys, (Keys{nothing, CharacterKey('q')}));
}

// The repeats come at 0, 30 and so on up to 990 ms, which makes 34.
TEST(KeyTimingTest, AHeldKeyGivesOneKeyForEachRepeat) {
  Decoder decoder;
  int keys = 0;
  for (int64_t at = 0; at < 1000; at += 30) {
    decoder.Feed("\033[A", at);
    keys += static_cast<int>(decoder.Keys(at).size());
  }
  EXPECT_EQ(keys, 34);
}

// Repeats a line of 25 bytes and cuts it to the exact size. It holds letters and Enter, which
// would show up as keys if some of a paste leaked through.
std::string PasteOf(std::size_t size) {
  std::string text;
  while (text.size() < size) text += "quit and play a new game\r";
  text.resize(size);
  return text;
}

TEST(PasteTest, ABracketedPasteCutByReadsIsOneKeyDueAtItsStart) {
  Decoder decoder;
  const std::string paste = "\033[200~" + PasteOf(65536) + "\033[201~";
  // Reads that cut the brackets themselves, too.
  std::size_t at = 0;
  int64_t now_ms = 0;
  // Only "\033[2" has come, which could still be the start of some other key, so there is nothing
  // to give yet.
  decoder.Feed(paste.substr(0, 3), now_ms);
  EXPECT_EQ(decoder.Keys(now_ms), Keys{});
  // One millisecond passes for each read, so the input never pauses long enough to end the paste
  // before its closing bracket.
  for (at = 3; at < paste.size(); at += 4093) decoder.Feed(paste.substr(at, 4093), ++now_ms);
  decoder.Feed("n", ++now_ms);
  EXPECT_EQ(decoder.Keys(now_ms), (Keys{nothing, CharacterKey('n')}));
}

// The first n comes just inside the limit and is swallowed with the paste. The second follows
// unclosedPaste_ms + 1 after it, so by then the paste has ended without a bracket and the n is a
// key.
TEST(PasteTest, APasteNeverClosedEndsWhenInputPausesAndTheKeysAfterItAct) {
  Decoder decoder;
  decoder.Feed("\033[200~quit", 0);
  decoder.Feed("n", unclosedPaste_ms - 1);
  EXPECT_EQ(decoder.Keys(unclosedPaste_ms - 1), Keys{nothing});
  decoder.Feed("n", 2 * unclosedPaste_ms);
  EXPECT_EQ(decoder.Keys(2 * unclosedPaste_ms), Keys{CharacterKey('n')});
}

// No brackets here: the size of the first read alone makes it a paste, and the fifteen reads after
// it add no key. The last of them is at 15 ms, so the n at 100 ms stands apart from the rush.
TEST(PasteTest, ARushTooLongToTypeIsOneKeyAndTheKeysAfterItAct) {
  Decoder decoder;
  const std::string chunk = PasteOf(4096);
  decoder.Feed(chunk, 0);
  EXPECT_EQ(decoder.Keys(0), Keys{nothing}) << "the key is due as the paste begins";
  for (int64_t read = 1; read < 16; ++read) decoder.Feed(chunk, read);
  EXPECT_FALSE(decoder.Arriving(16)) << "the rest of the paste is no key";
  decoder.Feed("n", 100);
  EXPECT_EQ(decoder.Keys(100), Keys{CharacterKey('n')});
}

// Twenty bytes could have been typed, but twenty more only 2 ms later make a rush of forty. The
// first twenty, not yet taken, become part of the one unknown key; the n taken at 0 ms stays as it
// was.
TEST(PasteTest, TheRushsKeysStillWaitingGoWithIt) {
  Decoder decoder;
  decoder.Feed("n", 0);
  EXPECT_EQ(decoder.Keys(0), Keys{CharacterKey('n')});
  decoder.Feed(PasteOf(20), 10);
  decoder.Feed(PasteOf(20), 12);
  EXPECT_EQ(decoder.Keys(12), Keys{nothing});
}

// Reads at moments of the clock, and the keys they give once input has
// been quiet for long enough to decide everything.
struct Read {
  // Within a case the reads are listed in order of time, as the last one's moment decides when the
  // keys are taken.
  std::string bytes;
  int64_t at_ms;
};

struct RushCase {
  const char* name;
  std::vector<Read> reads;
  Keys keys;
};

std::ostream& operator<<(std::ostream& out, const RushCase& entry) { return out << entry.name; }

Keys Repeated(KeyCodes key, std::size_t times) { return Keys(times, key); }

// The keys of text typed a character at a time.
Keys TypedKeys(const std::string& text) {
  Keys keys;
  // Enter has a key of its own in the decoder, so \r must not be written as a plain character
  // here.
  for (const char character : text) keys.push_back(character == '\r' ? enterKey : CharacterKey(character));
  return keys;
}

// 36 bytes of text, more than typing gives at once. Cut after 20 bytes, neither piece is that
// long, so only the short gap between them makes it a paste.
const std::string sentence = "Quit now please, I want another game";
// Ten Rights and Enter, 31 bytes without any text.
const std::string rights = [] {
  std::string keys;
  for (int key = 0; key < 10; ++key) keys += "\033OC";
  return keys + "\r";
}();

std::string Times(const std::string& bytes, std::size_t times) {
  std::string all;
  for (std::size_t time = 0; time < times; ++time) all += bytes;
  return all;
}

Keys Joined(std::initializer_list<Keys> parts) {
  Keys all;
  for (const Keys& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The reads of a key held down, one repeat every period_ms.
std::vector<Read> HeldKey(const std::string& bytes, std::size_t repeats, int64_t period_ms) {
  std::vector<Read> reads;
  for (std::size_t repeat = 0; repeat < repeats; ++repeat) {
    // Forty repeats at 1 ms run from 0 to 39 ms. For a letter that is one rush, hence a paste,
    // while a period of pasteRushGap_ms keeps each repeat a read of its own and gives forty keys.
    reads.push_back({bytes, static_cast<int64_t>(repeat) * period_ms});
  }
  return reads;
}

// Cursor, keypad and function keys and Enter, as a macro or a slow link
// bunches them: 16 bytes, no text among them.
const std::string mixedKeys = "\033[D\033Ox\033OP\033Oj\r\033[6~";
// The keys of mixedKeys in the same order; "\033Ox" is the keypad's 8 and so Up.
const Keys mixedKeyCodes = {leftKey, upKey, f1, CharacterKey('*'), enterKey, pageDownKey};

// A paste without brackets needs both more bytes than typing can give, over reads closer than the
// gap, and some text among them. Ten Lefts and a q are 31 bytes and give eleven keys; one more
// Left makes 34, and the whole rush becomes a single unknown key. Without the q, even forty Rights
// in one read stay forty keys.
const RushCase rushCases[] = {
    // A terminal or multiplexer may paste without brackets although the
    // program asked for them.
    {"text pasted without brackets", {{sentence + "\r", 0}}, {nothing}},
    {"a paste read in pieces closer than the gap", {{sentence.substr(0, 20), 0}, {sentence.substr(20), 3}},
     {nothing}},
    {"as many bytes as typing can give at once", {{PasteOf(pasteRushBytes), 0}},
     TypedKeys(PasteOf(pasteRushBytes))},
    {"keys typed ahead, read apart", {{rights, 0}, {rights, 5}, {rights, 10}},
     [] {
       // Three rounds of ten Rights and an Enter, 33 keys in all.
       Keys keys;
       for (int time = 0; time < 3; ++time) {
         const Keys typed = Repeated(rightKey, 10);
         keys.insert(keys.end(), typed.begin(), typed.end());
         keys.push_back(enterKey);
       }
       return keys;
     }()},
    // The tail of a bracketed paste comes after a pause, as a read too
    // short to be a rush: it is still pasted.
    {"a bracketed paste whose tail comes after a pause",
     {{"\033[200~" + PasteOf(100), 0}, {"quit", 10}, {"\033[201~", 20}, {"n", 30}},
     {nothing, CharacterKey('n')}},
    {"a rush begun inside brackets, closed by them",
     {{"\033[200~", 0}, {PasteOf(100), 1}, {PasteOf(100) + "\033[201~", 2}, {"n", 3}},
     {nothing, CharacterKey('n')}},
    // Key sequences carry no text: however many come at once, each acts.
    {"twenty-four Lefts in one read", {{Times("\033[D", 24), 0}}, Repeated(leftKey, 24)},
    {"Rights in application mode in one read", {{Times("\033OC", 40), 0}}, Repeated(rightKey, 40)},
    {"cursor, keypad and function keys and Enter in one read", {{Times(mixedKeys, 4), 0}},
     Joined({mixedKeyCodes, mixedKeyCodes, mixedKeyCodes, mixedKeyCodes})},
    {"Alt and letters bunched up, escape sequences too", {{Times("\033n", 20), 0}}, Repeated(nothing, 20)},
    {"cursor keys read in pieces closer than the gap", {{Times("\033[A", 15), 0}, {Times("\033[A", 15), 3}},
     Repeated(upKey, 30)},
    {"a held Right repeating every millisecond", HeldKey("\033OC", 40, 1), Repeated(rightKey, 40)},
    {"a held 7 repeating every 4 ms", HeldKey("7", 40, pasteRushGap_ms), Repeated(CharacterKey('7'), 40)},
    {"a held 7 repeating every millisecond, text", HeldKey("7", 40, 1), {nothing}},
    // Text among them makes the rush a paste, wherever it comes.
    {"a letter after twenty Lefts", {{Times("\033[D", 20) + "q", 0}}, {nothing}},
    {"a letter before twenty Lefts", {{"q" + Times("\033[D", 20), 0}}, {nothing}},
    {"a letter between keys read in pieces", {{Times("\033[D", 10), 0}, {"q", 2}, {Times("\033[D", 10), 4}},
     {nothing}},
    {"a Space among keys", {{Times("\033[D", 10) + " " + Times("\033[D", 10), 0}}, {nothing}},
    {"a letter among keys, all of 31 bytes", {{Times("\033[D", 10) + "q", 0}},
     Joined({Repeated(leftKey, 10), {CharacterKey('q')}})},
    {"a letter among keys, a sequence past typing", {{Times("\033[D", 10) + "q" + Times("\033[D", 1), 0}},
     {nothing}},
};

class RushTest : public ::testing::TestWithParam<RushCase> {};

// The keys are taken once the reads are over, as by a program busy meanwhile.
TEST_P(RushTest, ARushOfTextTooLongToTypeIsAPasteAndARushOfKeysIsKeys) {
  Decoder decoder;
  for (const Read& read : GetParam().reads) decoder.Feed(read.bytes, read.at_ms);
  // Asked this long after the last read, even a paste that was never closed has come to its end.
  EXPECT_EQ(decoder.Keys(GetParam().reads.back().at_ms + unclosedPaste_ms), GetParam().keys);
}

INSTANTIATE_TEST_SUITE_P(Rushes, RushTest, ::testing::ValuesIn(rushCases));

// The terminal's answer to the background query, whenever it comes, and
// what only starts like it.
struct ReportCase {
  const char* name;
  std::vector<Read> reads;
  // What is left for the program once the answer has been taken out; empty if the answer was all
  // there was.
  Keys keys;
  // Empty where no well-formed colour came, and the decoder must then report none.
  std::optional<ReportedColour> background;
};

std::ostream& operator<<(std::ostream& out, const ReportCase& entry) { return out << entry.name; }

constexpr ReportedColour white{65535, 65535, 65535};
// 25 bytes. Set between nine cursor keys of 27 bytes it makes a read of 52, past what typing
// gives, so the answer must not count as text of a rush or the keys around it would be lost.
const std::string whiteAnswer = "\033]11;rgb:ffff/ffff/ffff\033\\";

// A channel is scaled to 16 bits by its number of digits: ff becomes 65535 and 80 becomes 128 *
// 257 = 32896, whereas 8000 is 32768 as it stands. A fourth channel is passed over, and five
// digits give no colour, though the answer is still no key.
const ReportCase reportCases[] = {
    {"the answer ended by ESC \\", {{whiteAnswer, 0}}, {}, white},
    {"the answer ended by BEL", {{"\033]11;rgb:0000/8000/FFFF\a", 0}}, {}, ReportedColour{0, 32768, 65535}},
    {"two digits a channel", {{"\033]11;rgb:ff/80/00\a", 0}}, {}, ReportedColour{65535, 32896, 0}},
    {"one with a fourth channel", {{"\033]11;rgba:ffff/ffff/ffff/8000\a", 0}}, {}, white},
    {"one cut by reads", {{"\033]11;rgb:ff", 0}, {"ff/ffff/ff", 5}, {"ff\033", 10}, {"\\n", 15}},
     {CharacterKey('n')}, white},
    {"one whose channels are letters of commands, and a key", {{"\033]11;rgb:aaaa/aaaa/aaaa\033\\n", 0}},
     {CharacterKey('n')}, ReportedColour{43690, 43690, 43690}},
    {"one among keys, the keys too few to be a paste without it",
     {{"\033OC\033OC\033OC\033OC\033OC" + whiteAnswer + "\033[A\033[A\033[A\033[A", 0}},
     [] {
       // Five Rights before the answer and four Ups after it, with no trace of the answer between
       // them.
       Keys keys = Repeated(rightKey, 5);
       const Keys ups = Repeated(upKey, 4);
       keys.insert(keys.end(), ups.begin(), ups.end());
       return keys;
     }(),
     white},
    {"a colour of five digits a channel", {{"\033]11;rgb:12345/0/0\a", 0}}, {}, std::nullopt},
    {"one cut off, then a key after the pause", {{"\033]11;rgb:aa", 0}, {"q", 400}}, {nothing, CharacterKey('q')},
     std::nullopt},
    {"Alt and ] alone", {{"\033]", 0}}, {nothing}, std::nullopt},
    {"Alt and ], then a letter", {{"\033]q", 0}}, {nothing, CharacterKey('q')}, std::nullopt},
    {"Alt and ], then digits and a letter", {{"\033]", 0}, {"11q", 100}},
     {nothing, CharacterKey('1'), CharacterKey('1'), CharacterKey('q')}, std::nullopt},
    {"Alt and ], then Up", {{"\033]\033[A", 0}}, {nothing, upKey}, std::nullopt},
    {"another report", {{"\033]10;rgb:0/0/0\a", 0}}, {nothing, CharacterKey('1'), CharacterKey('0'),
     CharacterKey(';'), CharacterKey('r'), CharacterKey('g'), CharacterKey('b'), CharacterKey(':'),
     CharacterKey('0'), CharacterKey('/'), CharacterKey('0'), CharacterKey('/'), CharacterKey('0'),
     CharacterKey(7)}, std::nullopt},
};

class ReportTest : public ::testing::TestWithParam<ReportCase> {};

// When the bytes turn out not to be the answer, only the Escape and the bracket merge into one
// unknown key, and the rest are read again as keys. "\033]10;" fails at its 0, so every character
// after the bracket comes out, down to the BEL as code 7.
TEST_P(ReportTest, TheBackgroundAnswerIsNeverAKeyAndWhatOnlyStartsLikeItIsKeysAgain) {
  Decoder decoder;
  for (const Read& read : GetParam().reads) decoder.Feed(read.bytes, read.at_ms);
  EXPECT_EQ(decoder.Keys(GetParam().reads.back().at_ms + unclosedPaste_ms), GetParam().keys);
  EXPECT_EQ(decoder.Background(), GetParam().background);
}

INSTANTIATE_TEST_SUITE_P(Reports, ReportTest, ::testing::ValuesIn(reportCases));

// The answer to the attributes question, which a multiplexer is asked after
// the background.
TEST(ReportTest, TheAttributesAnswerIsNoKeyAndIsNoted) {
  const struct {
    const char* name;
    std::vector<Read> reads;
    Keys keys;
    // Whether the sequence must be taken as the answer. The private mark ? is not enough:
    // "\033[?25h" starts alike but ends in h instead of c, so it is an unknown key and nothing is
    // noted.
    bool noted;
  } cases[] = {
      {"tmux's answer", {{"\033[?1;2c", 0}}, {}, true},
      {"a long answer", {{"\033[?64;1;2;6;9;15;18;21;22c", 0}}, {}, true},
      {"one after the background answer", {{whiteAnswer + "\033[?1;2c", 0}}, {}, true},
      {"one among keys", {{"\033[A\033[?1;2c\033[B", 0}}, {upKey, downKey}, true},
      {"one cut by reads", {{"\033[?1", 0}, {";2c", 5}}, {}, true},
      {"one cut off, then a key after the pause", {{"\033[?1;", 0}, {"q", 100}}, {nothing, CharacterKey('q')}, false},
      {"another private sequence", {{"\033[?25h", 0}}, {nothing}, false},
  };
  for (const auto& c : cases) {
    // A new decoder each time, so that an answer noted in one case cannot pass for the next one's.
    Decoder decoder;
    for (const Read& read : c.reads) decoder.Feed(read.bytes, read.at_ms);
    EXPECT_EQ(decoder.Keys(c.reads.back().at_ms + unclosedPaste_ms), c.keys) << c.name;
    EXPECT_EQ(decoder.Attributes(), c.noted) << c.name;
  }
}

// "\033]11" may still be typed keys, so it is given up after the escape delay and its digits act.
// With ";rgb:ff" added it can only be the answer: no deadline is reported, and what was cut off
// ends like an unclosed paste, as one unknown key after unclosedPaste_ms.
TEST(ReportTest, AnAnswerCutOffIsDecidedAsAnEscapeUntilItIsPlainlyTheAnswerThenAsAPaste) {
  Decoder decoder;
  decoder.Feed("\033]11", 0);
  EXPECT_EQ(decoder.Deadline(), defaultEscapeDelay_ms) << "maybe Alt and ], then 1 and 1";
  EXPECT_EQ(decoder.Keys(defaultEscapeDelay_ms), (Keys{nothing, CharacterKey('1'), CharacterKey('1')}));
  decoder.Feed("\033]11;rgb:ff", 100);
  EXPECT_FALSE(decoder.Deadline().has_value()) << "no key is arriving";
  // One millisecond before the limit the cut-off answer must still be held back, long after an
  // Escape read at 100 would have been a key.
  EXPECT_EQ(decoder.Keys(100 + unclosedPaste_ms - 1), Keys{});
  EXPECT_EQ(decoder.Keys(100 + unclosedPaste_ms), Keys{nothing});
}

}  // namespace
