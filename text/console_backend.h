// The whole boundary between the console (text/console.h) and a backend (a
// terminal, memory for the tests, the page's canvas): each backend library
// defines exactly these, and only the console calls them. The console owns
// the grid (console_grid.h), which a backend shows.
#pragma once

#include <string_view>

namespace gomoku::text {

// Takes over the backend's screen, the grid already blank; a backend that
// cannot says why in one line on standard error and ends the program with
// status 1.
void BackendOpen();
// Gives the screen back as it was found, then leaves it cleared.
void BackendClose();
// A line a screen reader would say, where the backend has one.
void BackendAnnounce(std::string_view text);
// Key codes, as console.h hands them out.
bool BackendKeyWaiting();
int BackendReadKeyCode();
// The grid shown as it stands, without waiting (console.h's ShowConsole).
void BackendShow();

}  // namespace gomoku::text
