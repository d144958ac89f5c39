#include "record/record_file.h"

#include <cerrno>
#include <cstdlib>
#include <string>

#include "record/game_recorder.h"

namespace gomoku::record {

namespace {

RecordFile programFile{};

bool AppendToProgramFile(std::string_view gameTree) { return AppendGameTree(programFile, gameTree); }

void StopAtExit() {
  StopRecording();
  CloseRecordFile(programFile);
}

}  // namespace

int OpenRecordFile(RecordFile& record, const char* path) {
  record.failed = false;
  record.file = std::fopen(path, "a");
  return record.file != nullptr ? 0 : errno;
}

bool AppendGameTree(RecordFile& record, std::string_view gameTree) {
  if (record.file == nullptr) return true;
  const bool written = std::fwrite(gameTree.data(), 1, gameTree.size(), record.file) == gameTree.size() &&
                       std::fflush(record.file) == 0;
  record.failed = record.failed || !written;
  return written;
}

bool AppendGame(RecordFile& record, const GameRecord& game) { return AppendGameTree(record, SgfGameTree(game)); }

void CloseRecordFile(RecordFile& record) {
  if (record.file != nullptr && std::fclose(record.file) != 0) record.failed = true;
  record.file = nullptr;
}

int RecordGamesToFile(const char* path, std::string_view application, std::string_view program) {
  if (const int error = OpenRecordFile(programFile, path)) return error;
  StartRecording(&AppendToProgramFile, application, program);
  static const bool stopsAtExit = std::atexit(StopAtExit) == 0;
  (void)stopsAtExit;
  return 0;
}

}  // namespace gomoku::record
