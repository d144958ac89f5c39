#include "record/record_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cli/one_line_text.h"
#include "record/game_recorder.h"
#include "signals/signal_pipe.h"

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
// screen is the terminal's again; every other exit work has run by then.
void StopAtExit() {
  StopRecording();
  errno = 0;
  CloseRecordFile(programFile);
  if (programFile.failed && writeError == 0) writeError = errno != 0 ? errno : EIO;
  if (programFile.created && !AnyGameBegan()) std::remove(programPath.c_str());
  if (writeError == 0) return;
  std::fprintf(stderr, "%s: games could not be written to the record file \"%s\": %s\n", programName.c_str(),
               Shown(programPath.c_str()).c_str(), std::strerror(writeError));
  // The status std::exit was given cannot be changed any more; a signal's
  // own ending says more than a failure would.
  if (signals::EndingSignal() == 0) {
    std::fflush(nullptr);
    _exit(EXIT_FAILURE);
  }
}

// The descriptor of the file opened for appending as fopen's "a" opens it,
// and whether it was made just now.
int OpenForAppending(const char* path, bool& created) {
  constexpr int flags = O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC;
  constexpr mode_t mode = 0666;
  const int made = open(path, flags | O_EXCL, mode);
  created = made >= 0;
  return made >= 0 || errno != EEXIST ? made : open(path, flags, mode);
}

}  // namespace

int OpenRecordFile(RecordFile& record, const char* path) {
  record.failed = false;
  record.lastTreeAt = -1;
  record.created = false;
  record.file = nullptr;
  const int descriptor = OpenForAppending(path, record.created);
  if (descriptor < 0) return errno;
  record.file = fdopen(descriptor, "a");
  if (record.file != nullptr) return 0;
  const int error = errno;
  close(descriptor);
  if (record.created) std::remove(path);
  return error;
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

bool RecordGamesToFile(const char* path, std::string_view program, std::string_view computer) {
  if (const int error = OpenRecordFile(programFile, path)) {
    std::fprintf(stderr, "%.*s: cannot open the record file \"%s\" for appending: %s\n",
                 static_cast<int>(program.size()), program.data(), Shown(path).c_str(), std::strerror(error));
    return false;
  }
  programName = program;
  programPath = path;
  StartRecording(&AppendToProgramFile, program, computer);
  static const bool stopsAtExit = std::atexit(StopAtExit) == 0;
  (void)stopsAtExit;
  return true;
}

}  // namespace gomoku::record
