/*
 * Keeps keyboard and pointer input between the backend that delivers it and the services that read
 * it. Key bytes pass through a ring, in behind the last one and out at the first. For the pointer,
 * the buttons down now are held apart from those last reported, and the difference still owed to
 * readers is what a wait for input wakes on.
 */
#include "input_state.h"

#include <algorithm>

#include "platform/screen.h"

namespace gomoku::platform {

namespace {

constexpr int keyBufferSize = 64;

struct KeyBuffer {
  char bytes[keyBufferSize];
  int first;
  int count;
};

struct PointerInput {
  int x_px, y_px;
  int physical;       // buttons down now
  int reported;       // buttons the last read reported
  int unreported;     // buttons that changed since the last read
};

KeyBuffer keys{};
PointerInput pointer{};
uint8_t shiftFlags = 0;

}  // namespace

void QueueDosKey(std::string_view key) {
  // A key goes in whole or not at all: a lone 0 without its scan code would make the next byte
  // read as one.
  if (key.empty() || keys.count + static_cast<int>(key.size()) > keyBufferSize) return;
  for (char byte : key) {
    keys.bytes[(keys.first + keys.count) % keyBufferSize] = byte;
    ++keys.count;
  }
}

bool KeyWaiting() { return keys.count > 0; }

int TakeKeyByte() {
  if (keys.count == 0) return -1;
  // Unsigned, so a character above 127 can't come out negative and pass for the -1 of an empty
  // queue.
  const auto byte = static_cast<unsigned char>(keys.bytes[keys.first]);
  keys.first = (keys.first + 1) % keyBufferSize;
  --keys.count;
  return byte;
}


int QueuedKeyBytes(char* out, int capacity) {
  const int n = std::min(capacity, keys.count);
  for (int i = 0; i < n; ++i) out[i] = keys.bytes[(keys.first + i) % keyBufferSize];
  return n;
}

void SetPointerPosition(int x_px, int y_px) {
  pointer.x_px = std::clamp(x_px, 0, screenWidth_px - 1);
  pointer.y_px = std::clamp(y_px, 0, screenHeight_px - 1);
}

void SetPointerButtons(int buttons) {
  buttons &= 7;
  // Or-ed in, so a release doesn't cancel the press that came before it.
  pointer.unreported |= buttons ^ pointer.physical;
  pointer.physical = buttons;
}

PointerReport ReadPointer() {
  // A changed button reports the opposite of what was last reported, so a
  // whole click between two reads still shows as down, then up.
  const int changed = pointer.unreported;
  // Left pressed and released unread gives changed 1 and physical 0: this read reports 1 and
  // leaves 1 pending, the next reports 0 and leaves none.
  pointer.reported = (pointer.physical & ~changed) | ((~pointer.reported & 7) & changed);
  pointer.unreported = pointer.reported ^ pointer.physical;
  return {pointer.reported, pointer.x_px, pointer.y_px};
}

bool PointerChangePending() { return pointer.unreported != 0; }

void ForgetUnreportedButtons() {
  pointer.reported = pointer.physical;
  pointer.unreported = 0;
}

bool WakeConditionHolds(WakeOn wake) {
  switch (wake) {
    case WakeOn::Key: return KeyWaiting();
    case WakeOn::Input: return KeyWaiting() || PointerChangePending();
    case WakeOn::Deadline: break;
  }
  return false;
}

void SetShiftFlags(uint8_t flags) { shiftFlags = flags; }
uint8_t ShiftFlags() { return shiftFlags; }

void ResetInputState() {
  keys = KeyBuffer{};
  pointer = PointerInput{};
  shiftFlags = 0;
}

}  // namespace gomoku::platform
