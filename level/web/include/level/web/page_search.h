// The computer's search above level 0 in the page: handed to the page's
// worker (gomoku-search.js, the same level and search built on their own),
// so that the page goes on drawing and taking input while the computer
// thinks. The program waits for the answer, handing the browser its turn;
// where no worker answers, it thinks itself.
#pragma once

#include "level/computer_player.h"

namespace gomoku::level {

// Does nothing at level 0.
void SearchInPageWorker(ComputerPlayer& player);

}  // namespace gomoku::level
