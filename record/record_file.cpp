#include "record/record_file.h"

#include <cerrno>
#include <string>

namespace gomoku::record {

int OpenRecordFile(RecordFile& record, const char* path) {
  record.failed = false;
  record.file = std::fopen(path, "a");
  return record.file != nullptr ? 0 : errno;
}

bool AppendGame(RecordFile& record, const GameRecord& game) {
  if (record.file == nullptr) return true;
  const std::string text = SgfGameTree(game);
  const bool written = std::fwrite(text.data(), 1, text.size(), record.file) == text.size() &&
                       std::fflush(record.file) == 0;
  record.failed = record.failed || !written;
  return written;
}

void CloseRecordFile(RecordFile& record) {
  if (record.file != nullptr && std::fclose(record.file) != 0) record.failed = true;
  record.file = nullptr;
}

}  // namespace gomoku::record
