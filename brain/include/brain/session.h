// The brain's side of the pipe protocol of the tournament managers: one
// command line in, its answer lines out. The session knows nothing of the
// streams; main.cpp reads the lines and writes and flushes each answer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace gomoku::brain {

struct SizedBoard;

struct Session {
  const SizedBoard* board = nullptr;  // none until START
  bool readingBoard = false;          // between BOARD and DONE
  bool boardRefused = false;          // BOARD came before START: DONE says so
  uint64_t randomState = 0;
};

Session CreateSession(uint64_t seed);

enum class Next : uint8_t { GoOn, End };

// Handles one line, its line end already cut off, and appends the answer
// lines, each ending in CR LF, to answer. End after END.
Next HandleLine(Session& session, std::string_view line, std::string& answer);

// The sizes START accepts, as its error names them.
inline constexpr std::string_view playedSizes = "15, 19 and 20";

}  // namespace gomoku::brain
