// Not a test: how long the editions' computer takes a move at each level, on
// this machine, with the editions' own limits and clock. At each level above
// 0 it answers the classic choice's stones in whole games, and plays whole
// autoplay games; it prints each level's answer times and autoplay games.
//   level_move_times [GAMES]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/random_source.h"
#include "level/computer_player.h"

using namespace gomoku;
using namespace gomoku::engine;

namespace {

using Clock = std::chrono::steady_clock;

double Since_ms(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Percentile(std::vector<double> values, double share) {
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, static_cast<std::size_t>(share * static_cast<double>(values.size())))];
}

GameState state = CreateGameState(textEditionRules);

}  // namespace

int main(int argc, char** argv) {
  const int games = argc > 1 ? std::atoi(argv[1]) : 10;
  if (games < 1) {
    std::fputs("level_move_times: GAMES must be a whole number from 1 on\n", stderr);
    return 2;
  }
  std::printf("level  answers  median ms  90%% ms  slowest ms  autoplay games  stones (median)  "
              "median s  slowest s\n");
  for (int level = 1; level <= highestLevel; ++level) {
    level::ComputerPlayer computer(level);
    std::vector<double> answers_ms;
    for (int game = 0; game < games; ++game) {
      SplitMixRandom human = SeededSplitMix(1000 + game);
      SplitMixRandom draws = SeededSplitMix(2000 + game);
      StartGame(state, 4);
      for (;;) {
        const ProgramMove played = ProgramTurn(state, human);
        if (played.result != TurnResult::Placed) break;
        const Clock::time_point start = Clock::now();
        const ProgramMove answer = computer.Turn(state, draws, level::Pace::Answer);
        answers_ms.push_back(Since_ms(start));
        if (answer.result != TurnResult::Placed) break;
      }
    }
    std::vector<double> autoplay_s;
    std::vector<double> stones;
    for (int game = 0; game < games; ++game) {
      SplitMixRandom random = SeededSplitMix(3000 + game);
      StartGame(state, 4);
      const Clock::time_point start = Clock::now();
      int placed = 0;
      while (computer.Turn(state, random, level::Pace::Autoplay).result == TurnResult::Placed) ++placed;
      autoplay_s.push_back(Since_ms(start) / 1000.0);
      stones.push_back(placed + (state.winFound ? 1 : 0));
    }
    std::printf("%5d  %7zu  %9.1f  %6.1f  %10.1f  %14d  %15.0f  %8.1f  %9.1f\n", level, answers_ms.size(),
                Percentile(answers_ms, 0.5), Percentile(answers_ms, 0.9), Percentile(answers_ms, 1.0), games,
                Percentile(stones, 0.5), Percentile(autoplay_s, 0.5), Percentile(autoplay_s, 1.0));
    std::fflush(stdout);
  }
  return 0;
}
