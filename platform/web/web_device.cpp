// The device boundary served by the page: the picture shown in its canvas,
// keys from the window's key events and the pointer from the page's pointer
// handlers (page.js), waits that hand the browser its turn until their time
// or the next input.
#include <emscripten/emscripten.h>
#include <emscripten/heap.h>
#include <emscripten/html5.h>
#include <unistd.h>

#include <algorithm>

#include "device.h"
#include "input_state.h"
#include "platform/interrupts.h"
#include "pc/pc_keyboard.h"
#include "screen_state.h"
#include "web/page.h"
#include "web/page_keys.h"

namespace gomoku::platform {

namespace {

bool opened = false;

void QueueKey(const pc::DosKey& key) { QueueDosKey(key.Text()); }

}  // namespace

void DeviceOpen() {
  if (opened) return;
  opened = true;
  web::ListenToPageKeys(QueueKey, false);
}

// The page's event callbacks queue input themselves.
void DeviceInputRead(InputRead) { DeviceOpen(); }

void DevicePresent(const ScreenState& picture, const PixelRect& changed) {
  DeviceOpen();
  const int height_px = VisibleHeight_px(picture);
  gomoku_page_present(&picture.pixels[0][0], picture.palette, screenWidth_px, height_px, changed.left,
                      changed.top, changed.right, std::min(changed.bottom, height_px - 1));
}

// The page wakes the wait at every input.
void DeviceSleep(double deadline_s, WakeOn) {
  DeviceOpen();
  const double left_s = deadline_s - DeviceMonotonicSeconds();
  if (left_s > 0) gomoku_page_wait(left_s * 1000);
}

double DeviceMonotonicSeconds() { return gomoku_page_now_ms() / 1000; }

double DeviceTimeOfDay() { return gomoku_page_time_of_day(); }

void DeviceShowPointer(bool visible) { gomoku_page_show_pointer(visible ? 1 : 0); }

void DeviceEndProgram(int exitCode) {
  // The screen as the program left it (the text screen it switched back
  // to) stays under the page's notice; the keys are the browser's again.
  PresentIfChanged();
  emscripten_html5_remove_all_event_listeners();
  gomoku_page_end(exitCode);
}

// The page has no DOS memory arena: what the heap can still grow by stands in.
long DeviceFreeBytes(MemoryKind) {
  const auto used = reinterpret_cast<uintptr_t>(sbrk(0));
  const size_t most = emscripten_get_heap_max();
  return most > used ? static_cast<long>(most - used) : 0;
}

void DeviceAnnounce(std::string_view text) { gomoku_page_say(text.data(), static_cast<int>(text.size())); }

void DeviceAnnounceScreen(ScreenUp shown) { gomoku_page_screen(static_cast<int>(shown)); }

}  // namespace gomoku::platform

// Called by the page's pointer handlers: a position in picture pixels (held
// to the picture) and the buttons down, bit 0 left, bit 1 right.
extern "C" EMSCRIPTEN_KEEPALIVE void gomoku_web_pointer(int x_px, int y_px, int buttons) {
  using namespace gomoku::platform;
  SetPointerPosition(x_px, y_px);
  SetPointerButtons(buttons);
  gomoku_page_wake();
}

// Called by the page's pointer handlers for a button change made while the
// program was not showing the pointer: the buttons as they are now, the
// change itself forgotten.
extern "C" EMSCRIPTEN_KEEPALIVE void gomoku_web_pointer_unheard(int x_px, int y_px, int buttons) {
  gomoku_web_pointer(x_px, y_px, buttons);
  gomoku::platform::ForgetUnreportedButtons();
}

// Called by the page's Cyrillic toggle and its Scroll Lock key.
extern "C" EMSCRIPTEN_KEEPALIVE void gomoku_web_set_scroll_lock(int on) {
  using namespace gomoku::platform;
  const uint8_t flags = ShiftFlags();
  SetShiftFlags(static_cast<uint8_t>(on != 0 ? (flags | scrollLockFlag) : (flags & ~scrollLockFlag)));
  gomoku_page_wake();
}
