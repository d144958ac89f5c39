#include <cstring>

#include "graphic/main_loop.h"
#include "record/record_file.h"

using namespace gomoku::graphic;

int main(int argc, char** argv) {
  // --record FILE, before the window opens.
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--record") != 0) continue;
    if (const int error = gomoku::record::RecordGamesToFile(argv[i + 1], "gomoku")) {
      gomoku::record::ReportRecordFileError("gomoku", argv[i + 1], error);
      return 2;
    }
  }
  StartGraphicsEdition();
}
