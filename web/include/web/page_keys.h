// The window's key presses as the PC keyboard gives them, for both editions'
// page backends: each press that gives a DOS key is handed to the program's
// queue and wakes its wait; the browser keeps the keys the game does not
// read, and every press with the Meta key (the system's own shortcuts).
#pragma once

#include "pc/pc_keyboard.h"

namespace gomoku::web {

using KeyQueue = void (*)(const pc::DosKey& key);
// ctrlCQuits: Ctrl+C is the game's, not the browser's copy.
void ListenToPageKeys(KeyQueue queue, bool ctrlCQuits);

}  // namespace gomoku::web
