// The record a program keeps of its games: one for the whole run, like the
// program's other front-end state. Every call does nothing until
// StartRecording names where the games go, so a program that records
// nothing plays exactly as before. A game goes out when it ends; one left
// unfinished goes out, without a result, when the next begins or when
// recording stops.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/game_state.h"
#include "record/game_record.h"

namespace gomoku::record {

// Keeps one game tree (a file appends it, the page offers it); false when
// it could not. replacesLast: the tree is the game that went out last,
// reopened by a take back and gone out again, to stand in its place.
using RecordSink = bool (*)(std::string_view gameTree, bool replacesLast);

// program is the program's name, which AP gives with the version; PB and
// PW name the computer as computer (its player's name, with its level).
void StartRecording(RecordSink sink, std::string_view program, std::string_view computer);

bool Recording();
// True once a game has begun since recording started: the program is past
// its start-up.
bool AnyGameBegan();

// A new game: the human takes side 1, the program side 2, or the other way
// round when the computer places the first stone.
void RecordNewGame(bool computerFirst = false);
// Autoplay: the program plays both sides from here to the end of the game.
void RecordAutoplay();
void RecordGameStone(engine::Side side, engine::Cell cell);
void RecordGivenUpSide(engine::Side givenUp);
void RecordGameEnd(RecordedResult result);
// The player took back the last `stones` stones and moves now with toMove;
// a game that had ended is open again and goes out again in its place.
void RecordTakeBack(int stones, engine::Side toMove);

// The game in play's tree as StopRecording would hand it over now (no
// result), or empty when there is none to hand over; the record goes on.
std::string GameInPlay();

// Hands over the game in play, if it has a stone and has not gone out yet,
// and records nothing more.
void StopRecording();

// True once a game could not be kept.
bool RecordingFailed();

// A sink that keeps the game trees in memory, in the order they went out,
// for the tests of the front ends.
bool KeepGameTreeInMemory(std::string_view gameTree, bool replacesLast);
std::vector<std::string>& GameTreesInMemory();

}  // namespace gomoku::record
