// sgf_replay FILE: plays every game of an SGF file back through the engine,
// for the end-to-end tests. Prints per game its result as recorded and as
// replayed and its final board (rows from the top, X side 1, 0 side 2);
// exits 1 when a game does not replay or its result differs.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "sgf_reader.h"

using namespace gomoku::engine;
using namespace gomoku::record;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: sgf_replay FILE\n", stderr);
    return 2;
  }
  std::ifstream file(argv[1], std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  std::string error;
  const std::vector<SgfGame> games = ReadSgf(text.str(), error);
  if (!error.empty()) {
    std::printf("not SGF: %s\n", error.c_str());
    return 1;
  }
  int status = 0;
  for (std::size_t g = 0; g < games.size(); ++g) {
    const Replay replay = ReplayGame(games[g]);
    std::printf("game %zu: RE [%s], replayed [%s]%s%s\n", g + 1, replay.recordedResult.c_str(),
                replay.replayedResult.c_str(), replay.error.empty() ? "" : ", ", replay.error.c_str());
    if (!replay.error.empty() || replay.recordedResult != replay.replayedResult) status = 1;
    for (int row = boardSize; row >= 1; --row) {
      for (int column = 1; column <= boardSize; ++column) {
        const Side owner = replay.state.board[column][row];
        std::putchar(owner == Side::One ? 'X' : owner == Side::Two ? '0' : '.');
      }
      std::putchar('\n');
    }
  }
  return status;
}
