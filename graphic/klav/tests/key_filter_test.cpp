/*
 * Checks KeyFilter one poll at a time, without a keyboard or pointer. A Poll holds the arguments,
 * Run passes them by reference, and the test then reads the key text and the verdict out of the
 * same Poll. The layout tests compare all 256 codes with a table built separately from the printed
 * keyboard, so a wrong pair in cyrillicLayout shows up. The remaining tests cover the order of
 * translation and upper-casing, each accept bit, and the arguments that must come back untouched.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>

#include "graphic/klav/klav.h"

using namespace gomoku::KLAV;

namespace {

using namespace gomoku::KLAV;

// Must be the bit KeyFilter tests as scrollLockFlag. 0xEF, used below, is every other bit of the
// low byte.
constexpr int16_t scrollLockOn = 0x10;
// Not negative, so a refused poll returns without the pause and the tests do not depend on a
// clock.
constexpr int16_t textPage = 0;

// One poll as KeyFilter sees it, with every argument held so a test can look
// at what the filter wrote back.
struct Poll {
  int16_t savedButtons = 0;
  int16_t savedPointerX = 0;
  int16_t savedPointerY = 0;
  int16_t buttons = 0;
  int16_t pointerY = 0;
  int16_t pointerX = 0;
  int16_t shiftState = 0;
  // The caller's word decides whether there is any condition at all; the effective word decides
  // which conditions count and whether to upper-case. A test that changes one usually has to set
  // the other too.
  int16_t options = AcceptKey;
  int16_t effectiveOptions = AcceptKey;
  int16_t page = textPage;
  // Starts as true because the filter can only clear it: -1 afterwards means accepted, 0 refused.
  // A Poll that was refused once stays at 0, so each case needs a fresh one.
  int16_t accepted = -1;
  std::string keyText;

  // Returns the Poll itself so that a result can be read in the same expression, as in
  // poll.Run().accepted.
  Poll& Run() {
    gomoku::KLAV::KeyFilter(savedButtons, savedPointerX, savedPointerY, buttons, pointerY, pointerX,
                    shiftState, options, effectiveOptions, page, accepted, keyText);
    return *this;
  }
};

// Gives back the key text whatever the verdict, since the filter rewrites it before it judges.
std::string Filtered(std::string keyText, int16_t shiftState, int16_t options) {
  Poll poll;
  poll.keyText = std::move(keyText);
  poll.shiftState = shiftState;
  poll.options = poll.effectiveOptions = options;
  return poll.Run().keyText;
}

// Code page 866 for the Cyrillic letters of UTF-8 text, ASCII as it is.
std::string Cp866(std::string_view utf8) {
  std::string out;
  for (size_t n = 0; n < utf8.size(); ++n) {
    const auto byte = static_cast<unsigned char>(utf8[n]);
    if (byte < 0x80) {
      out += static_cast<char>(byte);
      continue;
    }
    // Joins the five payload bits of the lead byte with the six of the next, which ++n also steps
    // over. For ф, bytes D1 84, this is 0x440 | 0x04 = 0x444. The input must be ASCII or the
    // letters А to я; the arithmetic fits no others.
    const int codePoint = ((byte & 0x1F) << 6) | (static_cast<unsigned char>(utf8[++n]) & 0x3F);
    const int letter = codePoint - 0x410;  // А is 0, я is 63
    // Code page 866 splits the alphabet: the first 48 letters run from 0x80, the last 16 from
    // 0xE0. ф is letter 52 and so becomes 0xE0 + 4 = 228, the code the layout has for a.
    out += static_cast<char>(letter < 48 ? 0x80 + letter : 0xE0 + letter - 48);
  }
  return out;
}

// The Cyrillic keyboard as it is printed on the keys, Latin key by Latin key.
std::map<unsigned char, unsigned char> PrintedLayout() {
  // The two strings are matched by position, so a key added to one needs its partner at the same
  // place in the other. The order is small letters, capitals, punctuation.
  const std::string latin =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ\"#$&',.:;<>@[]^{}";
  // Converted before pairing, because in UTF-8 a Cyrillic letter takes two bytes and index n would
  // no longer name the same key in both strings.
  const std::string cyrillic = Cp866(
      "фисвуапршолдьтщзйкыегмцчня"
      "ФИСВУАПРШОЛДЬТЩЗЙКЫЕГМЦЧНЯ"
      "Э:;.эбюЖжБЮ\"хъ,ХЪ");
  std::map<unsigned char, unsigned char> layout;
  // at() throws if the Cyrillic string is the shorter one, instead of reading past its end.
  for (size_t n = 0; n < latin.size(); ++n)
    layout[static_cast<unsigned char>(latin[n])] = static_cast<unsigned char>(cyrillic.at(n));
  return layout;
}

TEST(CyrillicLayout, ScrollLockPutsEveryKeyOnItsCyrillicCharacterAndPassesAllOthers) {
  const auto layout = PrintedLayout();
  // 52 letters and 17 punctuation keys. A Latin key listed twice would overwrite its first entry
  // and make the map smaller.
  ASSERT_EQ(layout.size(), 69u);
  for (int code = 0; code < 256; ++code) {
    const auto found = layout.find(static_cast<unsigned char>(code));
    // A code without a printed Cyrillic character is expected back as itself, so a surplus pair in
    // the layout fails as well.
    const int expected = found == layout.end() ? code : found->second;
    const std::string result =
        Filtered(std::string(1, static_cast<char>(code)), scrollLockOn, AcceptKey);
    // Ends the test on a wrong length, since the next line reads result[0].
    ASSERT_EQ(result.size(), 1u) << "code " << code;
    EXPECT_EQ(static_cast<unsigned char>(result[0]), expected) << "code " << code;
  }
}

TEST(CyrillicLayout, ScrollLockOffOrOtherShiftFlagsPassEveryKeyUnchanged) {
  for (int16_t shiftState : {0x00, 0x01, 0x02, 0x04, 0x08, 0x20, 0x40, 0x80, 0xEF}) {
    for (int code = 0; code < 256; ++code) {
      const std::string key(1, static_cast<char>(code));
      EXPECT_EQ(Filtered(key, shiftState, AcceptKey), key)
          << "shift " << shiftState << " code " << code;
    }
  }
}

TEST(KeyFilter, TranslatesThenUpperCasesOnlyLatinLetters) {
  const struct {
    const char* what;
    // A std::string rather than a char pointer, because an extended key begins with a zero byte
    // that would end a C string; hence the explicit length 2 in those cases.
    std::string keyIn;
    int16_t shiftState;
    int16_t options;
    std::string keyOut;
  } cases[] = {
      {"q on the Cyrillic layout stays 169 under upper-casing", "q", scrollLockOn,
       AcceptKey | UpperCaseKeys, "\xA9"},
      {"q on the Latin layout is upper-cased", "q", 0, AcceptKey | UpperCaseKeys, "Q"},
      {"a and z are the ends of the range", "a", 0, AcceptKey | UpperCaseKeys, "A"},
      {"z is upper-cased", "z", 0, AcceptKey | UpperCaseKeys, "Z"},
      {"the grave accent below a stays", "`", 0, AcceptKey | UpperCaseKeys, "`"},
      {"the curly bracket above z stays", "{", 0, AcceptKey | UpperCaseKeys, "{"},
      {"a capital stays", "Q", 0, AcceptKey | UpperCaseKeys, "Q"},
      {"a Cyrillic small letter stays", "\xE4", 0, AcceptKey | UpperCaseKeys, "\xE4"},
      {"without the option q stays small", "q", 0, AcceptKey, "q"},
      {"the commercial at becomes a double quote", "@", scrollLockOn, AcceptKey, "\""},
      {"the circumflex becomes a comma", "^", scrollLockOn, AcceptKey, ","},
      {"the number sign becomes a colon", "#", scrollLockOn, AcceptKey, ":"},
      {"an extended key passes the layout", std::string("\0\x10", 2), scrollLockOn,
       AcceptExtendedKey | UpperCaseKeys, std::string("\0\x10", 2)},
      {"an extended key is not upper-cased", std::string("\0a", 2), 0,
       AcceptExtendedKey | UpperCaseKeys, std::string("\0a", 2)},
      {"two letters are no key of the layout", "qq", scrollLockOn, AcceptKey | UpperCaseKeys, "qq"},
      {"no key stays no key", "", scrollLockOn, AcceptKey | UpperCaseKeys, ""},
  };
  // Extended "\0a" shows that length matters and not just the character: its second byte lies in a
  // to z, yet it stays as it is because the text has two bytes.
  for (const auto& c : cases)
    EXPECT_EQ(Filtered(c.keyIn, c.shiftState, c.options), c.keyOut) << c.what;
}

TEST(KeyFilter, UpperCasesByTheEffectiveWordNotTheCallersWord) {
  Poll poll;
  poll.keyText = "q";
  // The two words disagree on purpose: the caller asks for upper case, the effective word does
  // not, and q has to stay small.
  poll.options = AcceptKey | UpperCaseKeys;
  poll.effectiveOptions = AcceptKey;
  EXPECT_EQ(poll.Run().keyText, "q");
}

TEST(KeyFilter, AcceptsWhenAnAskedForConditionHolds) {
  // The baseline is buttons 0 at (10, 20) unless a case says otherwise.
  struct Case {
    const char* what;
    int16_t options;
    // CursorInput drops the pointer bits from the effective word then.
    bool noPointerDriver = false;
    // The defaults describe a poll in which nothing happens, with the pointer on its baseline, so
    // each case names just what differs from that.
    std::string keyText = "";
    int16_t buttons = 0;
    int16_t savedButtons = 0;
    int16_t pointerX = 10;
    int16_t pointerY = 20;
    bool accepted;
  };
  // 0x40F is the two key bits, left down, right down and upper-casing. It holds no change or up
  // bit, which is why a click is accepted but going from buttons 1 to 0 is not.
  const Case cases[] = {
      {.what = "no bit of 1FFh polls once with no key", .options = UpperCaseKeys, .accepted = true},
      {.what = "no bit of 1FFh polls once in cell placement",
       .options = CellPlacement | UpperCaseKeys,
       .accepted = true},
      {.what = "pointer bits dropped from the effective word leave nothing to accept",
       .options = AcceptLeftDown,
       .noPointerDriver = true,
       .keyText = "a",
       .buttons = 1,
       .accepted = false},
      {.what = "a key", .options = AcceptKey, .keyText = "a", .accepted = true},
      {.what = "no key", .options = AcceptKey, .accepted = false},
      {.what = "an extended key under AcceptKey alone",
       .options = AcceptKey,
       .keyText = std::string("\0H", 2),
       .accepted = false},
      {.what = "an extended key",
       .options = AcceptExtendedKey,
       .keyText = std::string("\0H", 2),
       .accepted = true},
      {.what = "a plain key under AcceptExtendedKey alone",
       .options = AcceptExtendedKey,
       .keyText = "a",
       .accepted = false},
      {.what = "left down", .options = AcceptLeftDown, .buttons = 1, .accepted = true},
      {.what = "right down is not left down",
       .options = AcceptLeftDown,
       .buttons = 2,
       .accepted = false},
      {.what = "right down", .options = AcceptRightDown, .buttons = 2, .accepted = true},
      {.what = "left down is not right down",
       .options = AcceptRightDown,
       .buttons = 1,
       .accepted = false},
      {.what = "left up while right is down",
       .options = AcceptLeftUp,
       .buttons = 2,
       .accepted = true},
      {.what = "left up refused while left is down",
       .options = AcceptLeftUp,
       .buttons = 1,
       .accepted = false},
      {.what = "right up while left is down",
       .options = AcceptRightUp,
       .buttons = 1,
       .accepted = true},
      {.what = "right up refused while both are down",
       .options = AcceptRightUp,
       .buttons = 3,
       .accepted = false},
      {.what = "left change from baseline 1",
       .options = AcceptLeftChange,
       .buttons = 0,
       .savedButtons = 1,
       .accepted = true},
      {.what = "left change from baseline 0",
       .options = AcceptLeftChange,
       .buttons = 1,
       .savedButtons = 0,
       .accepted = true},
      {.what = "left held as in the baseline",
       .options = AcceptLeftChange,
       .buttons = 1,
       .savedButtons = 1,
       .accepted = false},
      {.what = "a right change is no left change",
       .options = AcceptLeftChange,
       .buttons = 2,
       .accepted = false},
      {.what = "right change from baseline 2",
       .options = AcceptRightChange,
       .buttons = 0,
       .savedButtons = 2,
       .accepted = true},
      {.what = "a left change is no right change",
       .options = AcceptRightChange,
       .buttons = 1,
       .accepted = false},
      {.what = "pointer moved across",
       .options = AcceptPointerMove,
       .pointerX = 11,
       .accepted = true},
      {.what = "pointer moved up", .options = AcceptPointerMove, .pointerY = 21, .accepted = true},
      {.what = "pointer where it was", .options = AcceptPointerMove, .accepted = false},
      {.what = "the main loop's word takes a click",
       .options = 0x40F,
       .buttons = 1,
       .accepted = true},
      {.what = "the main loop's word ignores a release",
       .options = 0x40F,
       .buttons = 0,
       .savedButtons = 1,
       .accepted = false},
  };
  for (const auto& c : cases) {
    Poll poll;
    poll.options = c.options;
    // 0x603 keeps the two key bits, CellPlacement and UpperCaseKeys. AcceptLeftDown, 0x004,
    // becomes 0 in the effective word while options still holds it, so the filter goes on to its
    // tests and finds none that counts.
    poll.effectiveOptions = c.noPointerDriver ? int16_t(c.options & 0x603) : c.options;
    poll.keyText = c.keyText;
    poll.buttons = c.buttons;
    poll.savedButtons = c.savedButtons;
    poll.savedPointerX = 10;
    poll.savedPointerY = 20;
    poll.pointerX = c.pointerX;
    poll.pointerY = c.pointerY;
    EXPECT_EQ(poll.Run().accepted, c.accepted ? -1 : 0) << c.what;
  }
}

TEST(KeyFilter, HandsBackTheTranslatedKeyAlsoWhenAPointerConditionAccepts) {
  Poll poll;
  poll.keyText = "q";
  poll.shiftState = scrollLockOn;
  poll.buttons = 1;
  // AcceptKey is left out: the button alone accepts this poll, and the key that came with it must
  // still be translated.
  poll.options = poll.effectiveOptions = AcceptLeftDown | UpperCaseKeys;
  poll.Run();
  EXPECT_EQ(poll.accepted, -1);
  EXPECT_EQ(poll.keyText, "\xA9");
}

TEST(KeyFilter, WritesBackOnlyTheKeyTextAndTheVerdict) {
  Poll poll;
  // Baseline and current values differ in buttons, column and row, so copying one over the other
  // would be noticed. With AcceptKey alone and no key the poll is refused, which takes the filter
  // through its last steps.
  poll.savedButtons = 1;
  poll.savedPointerX = 2;
  poll.savedPointerY = 3;
  poll.buttons = 2;
  poll.pointerY = 5;
  poll.pointerX = 6;
  poll.shiftState = scrollLockOn;
  poll.options = poll.effectiveOptions = AcceptKey;
  poll.keyText = "";
  poll.Run();
  EXPECT_EQ(poll.accepted, 0);
  EXPECT_EQ(std::tie(poll.savedButtons, poll.savedPointerX, poll.savedPointerY, poll.buttons,
                     poll.pointerY, poll.pointerX, poll.shiftState, poll.options,
                     poll.effectiveOptions, poll.page),
            std::make_tuple(1, 2, 3, 2, 5, 6, scrollLockOn, AcceptKey, AcceptKey, textPage));
}

}  // namespace
