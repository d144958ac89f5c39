#include "record/game_recorder.h"

#include <cstdlib>
#include <string>

#include "record/record_file.h"

namespace gomoku::record {

namespace {

RecordFile file{};
GameRecord game;
std::string applicationName;
std::string programName;
// The game in play has been written (it ended) or holds nothing to write.
bool gameWritten = true;
bool exitHandlerSet = false;
bool failed = false;

bool HasStone() {
  for (int i = 0; i < game.nodeCount; ++i) {
    if (game.nodes[i].kind == NodeKind::Stone) return true;
  }
  return false;
}

void WriteUnfinished() {
  if (!gameWritten && HasStone() && !AppendGame(file, game)) failed = true;
  gameWritten = true;
}

}  // namespace

int StartRecording(const char* path, std::string_view application, std::string_view program) {
  if (const int error = OpenRecordFile(file, path)) return error;
  applicationName = application;
  programName = program;
  BeginRecord(game, applicationName, "Player", programName, TodayForRecord());
  gameWritten = true;
  if (!exitHandlerSet) {
    std::atexit(StopRecording);
    exitHandlerSet = true;
  }
  return 0;
}

bool Recording() { return file.file != nullptr; }

void RecordNewGame() {
  if (!Recording()) return;
  WriteUnfinished();
  BeginRecord(game, applicationName, "Player", programName, TodayForRecord());
  gameWritten = false;
}

void RecordAutoplay() {
  if (Recording()) RecordPlayers(game, programName, programName);
}

void RecordGameStone(engine::Side side, engine::Cell cell) {
  if (Recording()) RecordStone(game, side, cell);
}

void RecordGivenUpSide(engine::Side givenUp) {
  if (Recording()) RecordSideGivenUp(game, givenUp);
}

void RecordGameEnd(RecordedResult result) {
  if (!Recording() || gameWritten) return;
  RecordResult(game, result);
  if (!AppendGame(file, game)) failed = true;
  gameWritten = true;
}

void StopRecording() {
  if (!Recording()) return;
  WriteUnfinished();
  CloseRecordFile(file);
  failed = failed || file.failed;
}

bool RecordingFailed() { return failed; }

}  // namespace gomoku::record
