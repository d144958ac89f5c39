// The software interrupt services, served from the screen and input state.
#include "platform/interrupts.h"

#include <algorithm>

#include "device.h"
#include "input_state.h"
#include "interrupt_log.h"
#include "screen_state.h"
#include "waits.h"

namespace gomoku::platform {

InterruptLog interruptLog = nullptr;

namespace {

uint8_t High(uint16_t word) { return static_cast<uint8_t>(word >> 8); }
uint8_t Low(uint16_t word) { return static_cast<uint8_t>(word & 0xFF); }
void SetLow(uint16_t& word, uint8_t value) { word = static_cast<uint16_t>((word & 0xFF00) | value); }

void SetFlag(Registers& r, uint16_t flag, bool on) {
  r.flags = static_cast<uint16_t>(on ? (r.flags | flag) : (r.flags & ~flag));
}

// Lowest the pointer's show counter goes: deeper hides are not counted.
constexpr int lowestShowCounter = -32768;

void VideoService(const Registers& in, Registers& out) {
  switch (High(in.ax)) {
    case 0x0F:
      out.ax = static_cast<uint16_t>((textColumns << 8) | screen.videoMode);
      out.bx = static_cast<uint16_t>(in.bx & 0x00FF);
      break;
    case 0x01:
      screen.cursorShape = in.cx;
      break;
    case 0x02:
      screen.cursorPage = High(in.bx);
      screen.cursorRow = High(in.dx);
      screen.cursorColumn = Low(in.dx);
      break;
    default:
      SetFlag(out, carryFlag, true);
  }
}

void SystemService(const Registers& in, Registers& out) {
  if (High(in.ax) != 0x86) {
    SetFlag(out, carryFlag, true);
    return;
  }
  const double wait_s = ((static_cast<uint32_t>(in.cx) << 16) | in.dx) / 1e6;
  PresentIfChanged();
  WaitUntil(DeviceMonotonicSeconds() + wait_s, WakeOn::Deadline);
  out.ax = static_cast<uint16_t>(in.ax & 0x00FF);
  SetFlag(out, carryFlag, false);
}

void KeyboardService(const Registers& in, Registers& out) {
  if (High(in.ax) != 0x02) {
    SetFlag(out, carryFlag, true);
    return;
  }
  PresentIfChanged();
  ServeInputRead(InputRead::ShiftFlags);
  SetLow(out.ax, ShiftFlags());
}

void ConsoleService(const Registers& in, Registers& out) {
  if (High(in.ax) != 0x06) {
    SetFlag(out, carryFlag, true);
    return;
  }
  if (Low(in.dx) != 0xFF) {
    SetLow(out.ax, Low(in.dx));  // output of a character: the console shows nothing here
    return;
  }
  PresentIfChanged();
  ServeInputRead(InputRead::ConsoleInput);
  const int byte = TakeKeyByte();
  SetFlag(out, zeroFlag, byte < 0);
  SetLow(out.ax, static_cast<uint8_t>(std::max(byte, 0)));
}

// Programs show the pointer while they wait for it and hide it otherwise
// (the input routine at the start and end of every call). A short click
// between two reads is latched until the next read reports it; one made
// while the pointer was hidden was made at a program not listening, and is
// forgotten once what happened until now has been served.
void ChangeShowCounter(int step) {
  const bool wasVisible = screen.pointerShowCounter >= 0;
  screen.pointerShowCounter = std::clamp(screen.pointerShowCounter + step, lowestShowCounter, 0);
  const bool visible = screen.pointerShowCounter >= 0;
  if (visible && !wasVisible) {
    ServeInputRead(InputRead::PointerShown);
    ForgetUnreportedButtons();
  }
  if (visible != wasVisible) DeviceShowPointer(visible);
}

void PointerService(const Registers& in, Registers& out) {
  switch (in.ax) {
    case 1:
      ChangeShowCounter(+1);
      break;
    case 2:
      ChangeShowCounter(-1);
      break;
    case 3: {
      PresentIfChanged();
      ServeInputRead(InputRead::PointerState);
      const PointerReport pointer = ReadPointer();
      out.bx = static_cast<uint16_t>(pointer.buttons);
      if (screen.videoMode == textVideoMode) {
        // The text screen counts 8 units per cell on both axes.
        out.cx = static_cast<uint16_t>(pointer.x_px / glyphWidth_px * 8);
        out.dx = static_cast<uint16_t>(std::min(pointer.y_px / glyphHeight_px, screen.rowCount - 1) * 8);
      } else {
        out.cx = static_cast<uint16_t>(pointer.x_px);
        out.dx = static_cast<uint16_t>(pointer.y_px);
      }
      break;
    }
    default:
      SetFlag(out, carryFlag, true);
  }
}

}  // namespace

void CallInterrupt(int number, const Registers& in, Registers& out) {
  const Registers given = in;  // in and out may be the same record
  out = given;
  switch (number) {
    case 0x10: VideoService(given, out); break;
    case 0x15: SystemService(given, out); break;
    case 0x16: KeyboardService(given, out); break;
    case 0x21: ConsoleService(given, out); break;
    case 0x33: PointerService(given, out); break;
    default: SetFlag(out, carryFlag, true);
  }
  if (interruptLog != nullptr) interruptLog(number, given, out);
}

long FreeArrayBytes() { return DeviceFreeBytes(MemoryKind::Arrays); }
long FreeTextBytes() { return DeviceFreeBytes(MemoryKind::Texts); }

}  // namespace gomoku::platform
