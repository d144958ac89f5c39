// The console in the page: the grid drawn on the canvas in the text mode's
// font and colours, keys from the window's key events, the wait for a key
// handing the browser its turn.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <deque>

#include "console_backend.h"
#include "console_grid.h"
#include "console_picture.h"
#include "pc/vga_palette.h"
#include "web/page.h"
#include "web/page_keys.h"

namespace gomoku::text {

namespace {

// As a keyboard buffer: keys past it are dropped, never the program's memory.
constexpr std::size_t keyBufferCodes = 64;

std::deque<int> keyCodes;
ConsolePicture picture;
bool consoleOpen = false;

void QueueKey(const pc::DosKey& key) {
  if (keyCodes.size() + static_cast<std::size_t>(key.length) > keyBufferCodes) return;
  for (int i = 0; i < key.length; ++i) keyCodes.push_back(static_cast<uint8_t>(key.bytes[i]));
}

void ShowGrid() {
  const PixelRect changed = UpdatePicture(picture, consoleGrid);
  if (pc::IsEmpty(changed)) return;
  gomoku_page_present(&picture.pixels[0][0], pc::standardPalette, consoleWidth_px, consoleHeight_px, changed.left,
                      changed.top, changed.right, changed.bottom);
}

}  // namespace

void BackendOpen() {
  ResetPicture(picture);
  consoleOpen = true;
  keyCodes.clear();
  web::ListenToPageKeys(QueueKey, true);
}

void BackendClose() {
  emscripten_html5_remove_all_event_listeners();
  ShowGrid();
}

bool BackendKeyWaiting() { return !keyCodes.empty(); }

int BackendReadKeyCode() {
  while (keyCodes.empty()) {
    ShowGrid();
    gomoku_page_wait(-1);
  }
  const int code = keyCodes.front();
  keyCodes.pop_front();
  return code;
}

void BackendShow() {
  ShowGrid();
  gomoku_page_wait(0);
}

}  // namespace gomoku::text

// Called by the page where the pointer is a finger: the cursor as a block.
extern "C" EMSCRIPTEN_KEEPALIVE void gomoku_web_set_block_cursor(int on) {
  using namespace gomoku::text;
  SetCursorShape(picture, on != 0 ? CursorShape::Block : CursorShape::Underline);
  if (consoleOpen) ShowGrid();
}
