// The record a program keeps with --record: one for the whole run, like the
// program's other front-end state. Every call does nothing until
// StartRecording has opened the file, so a program without the option plays
// exactly as before. A game is written when it ends; one left unfinished is
// written, without a result, when the next begins or the program exits.
#pragma once

#include <string_view>

#include "engine/game_state.h"
#include "record/game_record.h"

namespace gomoku::record {

// Opens the file for appending; 0, or the errno value of the failure. The
// unfinished game goes out at exit (std::exit, or the return from main).
// application is "name:version"; program names the computer in PB and PW.
int StartRecording(const char* path, std::string_view application, std::string_view program);

bool Recording();

// A new game: the human takes side 1, the program side 2.
void RecordNewGame();
// Autoplay: from an empty board the program plays both sides from the start.
void RecordAutoplay();
void RecordGameStone(engine::Side side, engine::Cell cell);
void RecordGivenUpSide(engine::Side givenUp);
void RecordGameEnd(RecordedResult result);

// Writes the game in play, if it has a stone and is not written yet, and
// closes the file. Also what the exit does.
void StopRecording();

// True once a game could not be written; the program says so at its end.
bool RecordingFailed();

}  // namespace gomoku::record
