// The page's side of announce.h, and the pointer report of a click the
// program did not hear.
#include <emscripten/emscripten.h>

#include "input_state.h"
#include "platform/announce.h"
#include "web/page.h"

namespace gomoku::platform {

void Announce(std::string_view text) { gomoku_page_say(text.data(), static_cast<int>(text.size())); }

void AnnounceScreen(ScreenUp screen) { gomoku_page_screen(static_cast<int>(screen)); }

}  // namespace gomoku::platform

// The pointer as the page reports it (web_device.cpp).
extern "C" void gomoku_web_pointer(int x_px, int y_px, int buttons);

// Called by the page's pointer handlers for a button change made while the
// program was not showing the pointer: the buttons as they are now, the
// change itself forgotten.
extern "C" EMSCRIPTEN_KEEPALIVE void gomoku_web_pointer_unheard(int x_px, int y_px, int buttons) {
  gomoku_web_pointer(x_px, y_px, buttons);
  gomoku::platform::ForgetUnreportedButtons();
}
