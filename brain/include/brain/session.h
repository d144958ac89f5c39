// The brain's side of the pipe protocol of the tournament managers: one
// command line in, its answer lines out. The session knows nothing of the
// streams; main.cpp reads the lines and writes and flushes each answer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace gomoku::brain {

class SizedGame;

struct Session {
  // The seed starts the random term of the move choice.
  explicit Session(uint64_t seed);
  ~Session();

  // The game on the size START named, none before; built anew only when
  // START names another size.
  std::unique_ptr<SizedGame> game;
  bool readingBoard = false;  // between BOARD and DONE
  bool boardRefused = false;  // BOARD came before START: DONE says so
  uint64_t randomState = 0;
};

enum class Next : uint8_t { GoOn, End };

// Handles one line, its line end already cut off, and appends the answer
// lines, each ending in CR LF, to answer. End after END.
Next HandleLine(Session& session, std::string_view line, std::string& answer);

// The sizes START accepts, as its error names them.
inline constexpr std::string_view playedSizes = "15, 19 and 20";

}  // namespace gomoku::brain
