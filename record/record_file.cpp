#include "record/record_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

#include "cli/one_line_text.h"
#include "record/game_recorder.h"

namespace gomoku::record {

namespace {

std::string Shown(const char* path) { return cli::OneLineText(path, cli::BeyondAscii::Kept); }

RecordFile programFile{};
std::string programName;
std::string programPath;
int writeError = 0;

bool AppendToProgramFile(std::string_view gameTree, bool replacesLast) {
  errno = 0;
  const bool written = replacesLast ? ReplaceLastGameTree(programFile, gameTree) : AppendGameTree(programFile, gameTree);
  if (!written && writeError == 0) writeError = errno != 0 ? errno : EIO;
  return written;
}

// A game that could not be written is said once, at the end, when the
// screen is the terminal's again.
void StopAtExit() {
  StopRecording();
  errno = 0;
  CloseRecordFile(programFile);
  if (programFile.failed && writeError == 0) writeError = errno != 0 ? errno : EIO;
  if (writeError != 0) {
    std::fprintf(stderr, "%s: games could not be written to the record file \"%s\": %s\n", programName.c_str(),
                 Shown(programPath.c_str()).c_str(), std::strerror(writeError));
  }
}

}  // namespace

int OpenRecordFile(RecordFile& record, const char* path) {
  record.failed = false;
  record.lastTreeAt = -1;
  record.file = std::fopen(path, "a");
  return record.file != nullptr ? 0 : errno;
}

bool AppendGameTree(RecordFile& record, std::string_view gameTree) {
  if (record.file == nullptr) return true;
  const long end = std::fseek(record.file, 0, SEEK_END) == 0 ? std::ftell(record.file) : -1;
  record.lastTreeAt = end >= 0 ? end : -1;
  const bool written = std::fwrite(gameTree.data(), 1, gameTree.size(), record.file) == gameTree.size() &&
                       std::fflush(record.file) == 0;
  record.failed = record.failed || !written;
  return written;
}

bool ReplaceLastGameTree(RecordFile& record, std::string_view gameTree) {
  if (record.file == nullptr) return true;
  if (record.lastTreeAt >= 0 && std::fflush(record.file) == 0 &&
      ftruncate(fileno(record.file), static_cast<off_t>(record.lastTreeAt)) == 0) {
    // Appending goes to the new end.
    std::fseek(record.file, 0, SEEK_END);
  }
  return AppendGameTree(record, gameTree);
}

bool AppendGame(RecordFile& record, const GameRecord& game) { return AppendGameTree(record, SgfGameTree(game)); }

void CloseRecordFile(RecordFile& record) {
  if (record.file != nullptr && std::fclose(record.file) != 0) record.failed = true;
  record.file = nullptr;
}

int RecordGamesToFile(const char* path, std::string_view program) {
  if (const int error = OpenRecordFile(programFile, path)) return error;
  programName = program;
  programPath = path;
  StartRecording(&AppendToProgramFile, program);
  static const bool stopsAtExit = std::atexit(StopAtExit) == 0;
  (void)stopsAtExit;
  return 0;
}

void ReportRecordFileError(const char* program, const char* path, int error) {
  std::fprintf(stderr, "%s: cannot open the record file \"%s\" for appending: %s\n", program, Shown(path).c_str(),
               std::strerror(error));
}

}  // namespace gomoku::record
