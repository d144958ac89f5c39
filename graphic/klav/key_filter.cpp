/*
 * Judges one poll of keyboard and pointer. KeyFilter first rewrites the key text, by layout and
 * then by case, and next holds it, the buttons and the pointer position against the option word.
 * On refusal it clears accepted and, for a negative page, sleeps before the caller can poll again.
 * It never sets accepted, so the caller must pass it in as true.
 */
#include <algorithm>

#include "clock_watch.h"
#include "graphic/klav/klav.h"
#include "platform/interrupts.h"
#include "platform/screen.h"

namespace gomoku::KLAV {

using namespace platform;

namespace {

// The code of a one-character key text, 0 for anything else.
int16_t layoutKeyCode = 0;

constexpr int16_t falseValue = 0;
constexpr uint16_t eventBits = 0x1FF;
constexpr uint8_t lowerCaseBit = 0x20;
constexpr float pauseSeconds = 0.1f;

void TranslateLayout(std::string& keyText) {
  // The cast keeps codes above 127 positive where char is signed; 0, which no pair has as its key,
  // lets empty and two-byte texts through unchanged.
  layoutKeyCode = keyText.size() == 1 ? static_cast<uint8_t>(keyText[0]) : 0;
  const auto pair = std::find_if(cyrillicLayout.begin(), cyrillicLayout.end(),
                                 [](LayoutPair p) { return p.keyCode == layoutKeyCode; });
  // One lookup, never chained: # becomes : and is not looked up again, though : has a pair of its
  // own.
  if (pair != cyrillicLayout.end()) keyText = std::string(1, static_cast<char>(pair->resultCode));
}

void UpperCase(std::string& keyText) {
  if (keyText.size() == 1 && keyText[0] >= 'a' && keyText[0] <= 'z')
    keyText[0] = static_cast<char>(keyText[0] & ~lowerCaseBit);
}

bool Has(int16_t word, uint16_t bit) { return (static_cast<uint16_t>(word) & bit) != 0; }

bool AnyTestHolds(int savedButtons, int16_t savedPointerX, int16_t savedPointerY, int buttons,
                  int16_t pointerY, int16_t pointerX, int16_t effectiveOptions,
                  const std::string& keyText) {
  const bool leftDown = (buttons & LeftButton) != 0;
  const bool rightDown = (buttons & RightButton) != 0;
  const struct {
    uint16_t bit;
    bool holds;
  } tests[] = {
      {AcceptKey, keyText.size() == 1},
      {AcceptExtendedKey, keyText.size() == 2},
      {AcceptLeftDown, leftDown},
      {AcceptRightDown, rightDown},
      {AcceptLeftUp, !leftDown},
      {AcceptRightUp, !rightDown},
      {AcceptLeftChange, ((buttons ^ savedButtons) & LeftButton) != 0},
      {AcceptRightChange, ((buttons ^ savedButtons) & RightButton) != 0},
      {AcceptPointerMove, pointerX != savedPointerX || pointerY != savedPointerY},
  };
  return std::any_of(std::begin(tests), std::end(tests), [&](const auto& test) {
    return test.holds && Has(effectiveOptions, test.bit);
  });
}

// Measured on the time of day, sleeping in between. A key or a click ends
// it early, so that the next poll reads it at once; with nothing coming it
// takes its tenth of a second.
void Pause() {
  ClockWatch watch = StartWatch(SecondsSinceMidnight());
  for (float now = SecondsSinceMidnight(); Advance(watch, now) < pauseSeconds; now = SecondsSinceMidnight()) {
    if (SleepSeconds(SleepToReach(pauseSeconds, watch, now), true)) return;
  }
}

}  // namespace

void KeyFilter(int16_t& savedButtons, int16_t& savedPointerX, int16_t& savedPointerY,
               int16_t& buttons, int16_t& pointerY, int16_t& pointerX, int16_t& shiftState,
               int16_t& options, int16_t& effectiveOptions, int16_t& page, int16_t& accepted,
               std::string& keyText) {
  // Layout before case: q becomes 169 and stays so; the other way round it would turn into Q first
  // and come out as 137.
  if (Has(shiftState, scrollLockFlag)) TranslateLayout(keyText);
  if (Has(effectiveOptions, UpperCaseKeys)) UpperCase(keyText);
  // Asks the caller's word, not the effective one: when the pointer bits were dropped from the
  // latter, a pointer-only request must be refused below, not taken for one without conditions.
  if (!Has(options, eventBits)) return;
  if (AnyTestHolds(savedButtons, savedPointerX, savedPointerY, buttons, pointerY, pointerX,
                   effectiveOptions, keyText))
    return;
  accepted = falseValue;
  if (page < 0) Pause();
}

}  // namespace gomoku::KLAV
