/*
 * Turns the window's keydown events into DOS keys; the queue function and the Ctrl+C choice sit in
 * file-wide variables, set before the handler that reads them is registered.
 */
#include "web/page_keys.h"

#include <emscripten/html5.h>

#include "web/page.h"

namespace gomoku::web {

namespace {

KeyQueue keyQueue = nullptr;
bool keyCtrlCQuits = false;

EM_BOOL KeyDown(int, const EmscriptenKeyboardEvent* event, void*) {
  if (event->metaKey) return EM_FALSE;
  const pc::DosKey key =
      pc::DosKeyForBrowserKey({event->code, event->key, event->shiftKey != 0, event->ctrlKey != 0, event->altKey != 0});
  if (key.length == 0) return EM_FALSE;
  // Queued before the wake, so the program finds the key when its wait ends.
  keyQueue(key);
  gomoku_page_wake();
  return pc::GameUsesKey(key, keyCtrlCQuits) ? EM_TRUE : EM_FALSE;
}

}  // namespace

void ListenToPageKeys(KeyQueue queue, bool ctrlCQuits) {
  keyQueue = queue;
  keyCtrlCQuits = ctrlCQuits;
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, KeyDown);
}

}  // namespace gomoku::web
