// Keyboard and pointer input as the backends deliver it and the services
// read it: one queue of DOS key bytes, whoever reads it, and the pointer.
#pragma once

#include <cstdint>
#include <string_view>

namespace gomoku::platform {

// One DOS key (a character, or 0 and a scan code); dropped whole when the
// buffer is full, as a full keyboard buffer drops keys.
void QueueDosKey(std::string_view key);
bool KeyWaiting();
// The next key byte, or -1 when none waits.
int TakeKeyByte();
// The bytes still queued, oldest first, up to the buffer size.
int QueuedKeyBytes(char* out, int capacity);

// Position in screen pixels, clamped to the screen.
void SetPointerPosition(int x_px, int y_px);
// Buttons physically down now: bit 0 left, bit 1 right, bit 2 middle.
void SetPointerButtons(int buttons);

struct PointerReport {
  int buttons, x_px, y_px;
};
// The state a read of the pointer driver reports. A button that went down
// and up again since the previous read is reported down once, up the next.
PointerReport ReadPointer();
// A button change happened that no read has reported yet.
bool PointerChangePending();
// Drops the changes not yet reported: the next read reports the buttons as
// they are down now, so a click made while nobody read the pointer is gone.
void ForgetUnreportedButtons();

// What ends a wait besides its deadline.
enum class WakeOn {
  Deadline,  // nothing but the time
  Key,       // a key is queued
  Input,     // a key is queued or a button change is not yet reported
};
bool WakeConditionHolds(WakeOn wake);

void SetShiftFlags(uint8_t flags);
uint8_t ShiftFlags();

void ResetInputState();

}  // namespace gomoku::platform
