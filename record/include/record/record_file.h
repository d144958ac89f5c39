// The file that --record names: opened once for appending, and every game
// written and flushed when it ends, so that a crash loses at most the game
// in play. Nothing in it is ever overwritten but the last game, when a take
// back reopened it and it goes out again.
#pragma once

#include <cstdio>
#include <string_view>

#include "record/game_record.h"

namespace gomoku::record {

struct RecordFile {
  std::FILE* file;  // null: no recording
  bool failed;      // a game could not be written
  bool created;     // the file did not exist before it was opened
  long lastTreeAt;  // where the last game tree begins; -1 before the first
};

// On failure the file is null and the result is the errno value; else 0.
int OpenRecordFile(RecordFile& record, const char* path);

// Appends the game tree and flushes it; false if either fails. Does nothing
// without a file.
bool AppendGameTree(RecordFile& record, std::string_view gameTree);
bool AppendGame(RecordFile& record, const GameRecord& game);
// Cuts the file back to where the last game tree begins and appends this
// one in its place; appends it when there is none.
bool ReplaceLastGameTree(RecordFile& record, std::string_view gameTree);

void CloseRecordFile(RecordFile& record);

// The program's --record: opens the file and records every game into it
// (game_recorder.h), the computer named as given. At exit (std::exit, or
// the return from main) the game in play is written and the file closed; a
// file this run created is removed again if no game could begin in it (the
// program could not start), and a game that could not be written is said in
// one line on standard error and ends the program with EXIT_FAILURE, unless
// a signal ends it. False, said in one line on standard error, when the
// file cannot be opened.
bool RecordGamesToFile(const char* path, std::string_view program, std::string_view computer);

}  // namespace gomoku::record
