// One CursorInput call with all ten of the caller's variables held, on a
// fresh headless platform.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "graphic/kurs/kurs.h"
#include "platform/headless.h"
#include "platform/screen.h"

using namespace gomoku::platform;
using namespace gomoku::KURS;

namespace kurs_test {

inline constexpr int16_t graphicsPage = -1;
inline constexpr int16_t textPage = 0;
inline constexpr int16_t mainLoopOptions = 0x40F;

struct CursorCall {
  int16_t cursorPos1 = 100;
  int16_t cursorPos2 = 200;
  int16_t cursorHeight = 12;
  int16_t options = mainLoopOptions;
  int16_t buttons = 0;
  int16_t pointerY = 0;
  int16_t pointerX = 0;
  int16_t cursorColour = 7;
  int16_t page = graphicsPage;
  std::string keyText = "unset";

  CursorCall& Run() {
    gomoku::KURS::CursorInput(cursorPos1, cursorPos2, cursorHeight, options, buttons, pointerY, pointerX,
                      cursorColour, page, keyText);
    return *this;
  }
};

// A fresh platform on the graphics screen with the pointer driver flag set,
// as gomoku runs; tests that want otherwise change it.
class CursorInputTest : public testing::Test {
 protected:
  void SetUp() override {
    HeadlessReset();
    SetGraphicsScreen();
    HeadlessClearInterruptLog();
    pointerDriverPresent = -1;
  }
  void TearDown() override {
    pointerDriverPresent = 0;
    HeadlessSetInputHook({});
  }
};

// The calls of one interrupt, or of one service (AH, or AX for 33h) of it.
inline std::vector<InterruptCall> CallsOf(int number) {
  std::vector<InterruptCall> calls;
  for (const auto& call : HeadlessInterruptLog())
    if (call.number == number) calls.push_back(call);
  return calls;
}

inline long CountOf(int number, uint16_t ax) {
  const auto& log = HeadlessInterruptLog();
  return std::count_if(log.begin(), log.end(), [&](const InterruptCall& call) {
    return call.number == number && call.in.ax == ax;
  });
}

// Runs the hook at the n-th read (1-based) of one kind of input, counting
// reads of that kind from the moment it is installed.
inline void AtRead(InputRead kind, int n, std::function<void()> action) {
  auto count = std::make_shared<int>(0);
  HeadlessSetInputHook([=](InputRead read) {
    if (read == kind && ++*count == n) action();
  });
}

inline std::vector<uint8_t> Screen() {
  const uint8_t* pixels = HeadlessPixels();
  return {pixels, pixels + screenWidth_px * screenHeight_px};
}

}  // namespace kurs_test
