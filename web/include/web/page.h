// The page around a program built for the browser (web/page_library.js): the
// canvas it shows its picture in, the waits that hand the browser its turn,
// the clock and seed the page's address may fix, and the end of the program.
// Declared here for both editions' web backends.
#pragma once

#include <cstdint>

extern "C" {

// Shows a rectangle (edges included) of a picture of one byte per pixel,
// each a colour number into a palette of 16 0xRRGGBB values, on the canvas,
// which takes the picture's size. Only that rectangle is copied, unless the
// size changed.
void gomoku_page_present(const uint8_t* pixels, const uint32_t* palette, int width, int height, int left,
                         int top, int right, int bottom);
// Hands the browser its turn until the time is up (negative: no time limit)
// or gomoku_page_wake is called. Never call it from an event callback.
void gomoku_page_wait(double timeout_ms);
// Ends the current wait soon, once the event being served is done; the
// next wait ends at once if none is running.
void gomoku_page_wake();
// 1 with the seed the page's address gives (?seed=N, N from 0 to 2^64 - 1)
// in *seed, else 0. (The page does not start the program on any other N.)
int gomoku_page_seed(uint64_t* seed);
// The computer's level the page chose (?level=N, or the level chooser, for
// the visit), else 0.
int gomoku_page_level();
// 1 when the page's address asks the computer to place the first stone of
// every game (?first=computer), else 0.
int gomoku_page_computer_first();
// The page's searching worker (level/web): started at the first call, which
// says 0 where the page cannot start one.
int gomoku_page_start_search();
// Hands the worker a search: the game and the random source's state, as
// bytes; 0 when there is no worker. The page shows that the computer thinks
// until the answer has been taken.
int gomoku_page_search(const void* game, int gameBytes, int level, int autoplay, int randomKind, const void* random,
                       int randomBytes);
// -1 while the worker thinks; then the move it chose, column * 32 + row,
// with the random source's state after it written to random; 0 when the
// worker failed (random is left as it was). The answer wakes the wait.
int gomoku_page_search_answer(void* random, int randomBytes);
// Seconds since local midnight; with a seed, the seed's second (N mod 86400)
// at the first call, moving on with the real clock from there.
double gomoku_page_time_of_day();
// Milliseconds on the page's clock, which never jumps back.
double gomoku_page_now_ms();
void gomoku_page_show_pointer(int visible);
// A line for the page's live region, which a screen reader reads out; ASCII.
void gomoku_page_say(const char* text, int length);
// Which screen the program shows, for the page's key buttons: 0 the board,
// 1 the new game prompt, 2 the boss screen, 3 the credits.
void gomoku_page_screen(int screen);
// The page tells the player that the program has ended and offers a new
// start; the program's run stops here for good.
// A game's record, SGF text of length bytes: the page offers it as "Save
// this game" until the next one comes.
void gomoku_page_offer_game_record(const char* text, int length);
[[noreturn]] void gomoku_page_end(int exitCode);
}
