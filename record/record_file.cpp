#include "record/record_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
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

int RecordGamesToFile(const char* path, std::string_view program) {
  if (const int error = OpenRecordFile(programFile, path)) return error;
  StartRecording(&AppendToProgramFile, program);
  static const bool stopsAtExit = std::atexit(StopAtExit) == 0;
  (void)stopsAtExit;
  return 0;
}

void ReportRecordFileError(const char* program, const char* path, int error) {
  std::string shown;
  for (const char* c = path; *c != '\0'; ++c) {
    const auto byte = static_cast<unsigned char>(*c);
    shown += byte < 0x20 || byte == 0x7f ? '?' : *c;
  }
  std::fprintf(stderr, "%s: cannot open the record file \"%s\" for appending: %s\n", program, shown.c_str(),
               std::strerror(error));
}

}  // namespace gomoku::record
