// Engine speed: placing a stone, and lifting it again against copying the
// state, the move choice on early, middle and late positions (and the plain
// scan it must agree with), whole autoplay games, and as the baseline the
// same games with the tables recomputed from the board before every move;
// the levels' search in positions a second, and the tactics table's time.
//   engine_bench               the benchmarks (Google Benchmark flags apply)
//   engine_bench --signature   a signature of fixed-seed games; changes only when play changes
//   engine_bench --search-signature   the same for the levels' search: its nodes and moves on fixed positions
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/autoplay.h"
#include "engine/level_play.h"
#include "engine/tactics_table.h"
#include "engine/table_check.h"

using namespace gomoku::engine;

namespace {

// A position after `stones` autoplay stones of a fixed game that lasts longer than that.
template <class Random>
GameState PositionAfter(const EditionRules& rules, Random random, int stones) {
  for (;;) {
    GameState state = CreateGameState(rules);
    StartGame(state, 4);
    int placed = 0;
    while (placed < stones) {
      if (ProgramTurn(state, random).result != TurnResult::Placed) break;
      ++placed;
    }
    if (placed == stones) return state;  // else that game ended early: try the next one
  }
}

template <class Random>
void BM_ChooseMove(benchmark::State& bench, const EditionRules& rules, Random random, int stones) {
  const GameState state = PositionAfter(rules, random, stones);
  for (auto _ : bench) {
    benchmark::DoNotOptimize(ChooseMove(state, random));
  }
}

// The plain scan that the fast move choice must agree with, for comparison.
template <class Random>
void BM_ChooseMoveByScan(benchmark::State& bench, const EditionRules& rules, Random random, int stones) {
  const GameState state = PositionAfter(rules, random, stones);
  for (auto _ : bench) {
    benchmark::DoNotOptimize(ChooseMoveByScan(state, random));
  }
}

// The first 40 stones of a fixed game, placed again and again; per stone.
void BM_PlaceStone(benchmark::State& bench) {
  Lcg24Random random = SeededLcg24(1.0);
  GameState state = CreateGameState(graphicsEditionRules);
  std::vector<Cell> cells;
  while (cells.size() < 40) {
    StartGame(state, 0);
    cells.clear();
    while (cells.size() < 40) {
      const ProgramMove move = ProgramTurn(state, random);
      if (move.result != TurnResult::Placed) break;
      cells.push_back(move.cell);
    }
  }
  for (auto _ : bench) {
    StartGame(state, 0);
    for (const Cell cell : cells) PlaceStone(state, cell.column, cell.row);
    benchmark::DoNotOptimize(state.openSegments);
  }
  bench.SetItemsProcessed(bench.iterations() * static_cast<long>(cells.size()));
}

template <class Random>
void BM_AutoplayGame(benchmark::State& bench, const EditionRules& rules, Random random) {
  GameState state = CreateGameState(rules);
  long stones = 0;
  for (auto _ : bench) stones += PlayAutoplayGame(state, random, 4).stones;
  bench.counters["stones/game"] = benchmark::Counter(static_cast<double>(stones) / bench.iterations());
}

// The same whole game as BM_AutoplayGame, but every move choice first
// recomputes the tables from the board, as an engine without the
// incremental tables would.
template <class Random>
void BM_AutoplayGameRecomputed(benchmark::State& bench, const EditionRules& rules, Random random) {
  GameState state = CreateGameState(rules);
  long stones = 0;
  for (auto _ : bench) {
    StartGame(state, 4);
    for (;;) {
      RebuildTablesFromBoard(state);
      const ProgramMove move = ProgramTurn(state, random);
      if (move.result == TurnResult::Draw) break;
      ++stones;
      if (move.result == TurnResult::Won) break;
    }
  }
  bench.counters["stones/game"] = benchmark::Counter(static_cast<double>(stones) / bench.iterations());
}

// Undoing a stone two ways, per stone on a middle position: lifting it
// again (LiftStone, what the search does) or a copy of the whole state
// kept before it, as a copy-make search would.
void BM_PlaceAndLift(benchmark::State& bench) {
  SplitMixRandom random = SeededSplitMix(2);
  GameState state = PositionAfter(textEditionRules, random, 30);
  std::vector<Cell> empty;
  for (int16_t c = 1; c <= boardSize; ++c) {
    for (int16_t r = 1; r <= boardSize; ++r) {
      if (state.board[c][r] == Side::None && empty.size() < 40) empty.push_back(Cell{c, r});
    }
  }
  for (auto _ : bench) {
    for (const Cell cell : empty) {
      const WinFlags flags = WinFlagsOf(state);
      PlaceStone(state, cell.column, cell.row);
      LiftStone(state, cell.column, cell.row, flags);
    }
    benchmark::DoNotOptimize(state.openSegments);
  }
  bench.SetItemsProcessed(bench.iterations() * static_cast<long>(empty.size()));
}

void BM_CopyAndPlace(benchmark::State& bench) {
  SplitMixRandom random = SeededSplitMix(2);
  const GameState start = PositionAfter(textEditionRules, random, 30);
  std::vector<Cell> empty;
  for (int16_t c = 1; c <= boardSize; ++c) {
    for (int16_t r = 1; r <= boardSize; ++r) {
      if (start.board[c][r] == Side::None && empty.size() < 40) empty.push_back(Cell{c, r});
    }
  }
  GameState state = start;
  for (auto _ : bench) {
    for (const Cell cell : empty) {
      GameState child = state;
      PlaceStone(child, cell.column, cell.row);
      benchmark::DoNotOptimize(child.openSegments);
    }
  }
  bench.SetItemsProcessed(bench.iterations() * static_cast<long>(empty.size()));
}

// The highest level's search on a middle position, to a fixed node count:
// its speed in positions a second.
void BM_SearchNodes(benchmark::State& bench, int stones) {
  SplitMixRandom random = SeededSplitMix(3);
  const GameState state = PositionAfter(textEditionRules, random, stones);
  LevelPlayer player(std::size_t{16} << 20);
  SearchLimits limits;
  limits.maxNodes = 200000;
  uint64_t nodes = 0;
  for (auto _ : bench) {
    SplitMixRandom ties = SeededSplitMix(1);
    SearchReport report;
    benchmark::DoNotOptimize(player.Choose(state, highestLevel, ties, limits, SearchClock{}, &report));
    nodes += report.nodes;
    player.ClearTable();
  }
  bench.counters["nodes/s"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}

// The tactics table at the highest level, with the limits its test sets:
// all of it once per iteration, each position with an empty table.
void BM_TacticsTable(benchmark::State& bench) {
  LevelPlayer player(std::size_t{1} << 20);
  for (auto _ : bench) {
    for (const Tactic& tactic : tactics) {
      player.ClearTable();
      const Drawn drawn = DrawTactic(tactic, Side::One);
      SearchLimits limits;
      limits.exactFive = tactic.exactFive;
      limits.maxNodes = 60000;
      limits.maxDepth = 4;
      SplitMixRandom ties = SeededSplitMix(1);
      benchmark::DoNotOptimize(player.Choose(drawn.state, highestLevel, ties, limits, SearchClock{}));
    }
  }
  bench.counters["positions"] = static_cast<double>(tactics.size());
}

}  // namespace

BENCHMARK(BM_PlaceStone);
BENCHMARK(BM_PlaceAndLift);
BENCHMARK(BM_CopyAndPlace);
BENCHMARK_CAPTURE(BM_SearchNodes, middle, 20)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchNodes, late, 50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TacticsTable)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ChooseMove, graphics_early, graphicsEditionRules, SeededLcg24(2.0), 4);
BENCHMARK_CAPTURE(BM_ChooseMove, graphics_middle, graphicsEditionRules, SeededLcg24(2.0), 30);
BENCHMARK_CAPTURE(BM_ChooseMove, graphics_late, graphicsEditionRules, SeededLcg24(2.0), 80);
BENCHMARK_CAPTURE(BM_ChooseMove, text_early, textEditionRules, SeededSplitMix(2), 4);
BENCHMARK_CAPTURE(BM_ChooseMove, text_middle, textEditionRules, SeededSplitMix(2), 30);
BENCHMARK_CAPTURE(BM_ChooseMove, text_late, textEditionRules, SeededSplitMix(2), 80);
BENCHMARK_CAPTURE(BM_ChooseMoveByScan, graphics_middle, graphicsEditionRules, SeededLcg24(2.0), 30);
BENCHMARK_CAPTURE(BM_ChooseMoveByScan, text_middle, textEditionRules, SeededSplitMix(2), 30);
BENCHMARK_CAPTURE(BM_AutoplayGame, graphics, graphicsEditionRules, SeededLcg24(3.0));
BENCHMARK_CAPTURE(BM_AutoplayGame, text, textEditionRules, SeededSplitMix(3));
BENCHMARK_CAPTURE(BM_AutoplayGameRecomputed, graphics, graphicsEditionRules, SeededLcg24(3.0));
BENCHMARK_CAPTURE(BM_AutoplayGameRecomputed, text, textEditionRules, SeededSplitMix(3));

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--signature") == 0) {
    std::printf("%016llx\n", static_cast<unsigned long long>(AutoplaySignature(signatureGameCount)));
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--search-signature") == 0) {
    const SearchSignatureResult search = SearchSignature();
    std::printf("%016llx (%d positions, %llu nodes)\n", static_cast<unsigned long long>(search.signature),
                search.positions, static_cast<unsigned long long>(search.nodes));
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
