// The file that --record names: opened once for appending, and every game
// written and flushed when it ends, so that a crash loses at most the game
// in play. Nothing in it is ever overwritten.
#pragma once

#include <cstdio>

#include "record/game_record.h"

namespace gomoku::record {

struct RecordFile {
  std::FILE* file;  // null: no recording
  bool failed;      // a game could not be written
};

// On failure the file is null and the result is the errno value; else 0.
int OpenRecordFile(RecordFile& record, const char* path);

// Appends the game tree and flushes it; false if either fails. Does nothing
// without a file.
bool AppendGame(RecordFile& record, const GameRecord& game);

void CloseRecordFile(RecordFile& record);

}  // namespace gomoku::record
