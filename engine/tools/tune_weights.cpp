// Tunes the evaluation's weights from game outcomes. Plays games of the
// highest level against itself, by a node limit, from random openings; for
// every position of a won or lost game where neither side has a five to make
// and the side to move no double four (where the search evaluates at all) it
// counts, for each side, the empty cells by their four line threats taken
// together (LineComboOf) and notes which cell threats the side has at all;
// and
// fits whether the side to move went on to win by logistic regression, each
// side's counts weighed apart for the side to move and the side that waits.
// Writes the weights, in units of 1/scale of a log-odd, as a header.
//
//   tune_weights [--games N] [--nodes N] [--seed N] [--threads N] [--out FILE]
//                [--combo-ridge X] [--records FILE]...
//
// --records adds the games of SGF files (a match manager's games.sgf: won
// or lost games of this board's size, the first three stones an opening),
// their positions labelled the same way. The tool is built for 15 x 15,
// the tournament's board.
//
// A fifth of the games (every fifth) is held out: the tool prints the fit's
// log-loss on them beside that of the weights it was built with.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/game_state.h"
#include "engine/level_play.h"
#include "evaluation_weights.h"
#include "search_board.h"

using namespace gomoku::engine;

namespace {

// Combinations 1 to lineComboCount - 1, whether each cell threat 1 to 7 is
// there at all, then the cells' line threats 1 to 7 one line at a time and
// their cell threats 1 to 7: each combination's weight is fitted as the sum
// of its lines' and its class's and its own, that last held near 0 by a
// larger ridge, so that a combination seen in a few positions alone keeps
// close to what its lines make.
constexpr int combos = lineComboCount - 1;
constexpr int presence = combos;
constexpr int lineCounts = presence + cellThreatCount - 1;
constexpr int threatCounts = lineCounts + lineThreatCount - 1;
constexpr int kinds = threatCounts + cellThreatCount - 1;
constexpr int featureCount = 2 * kinds;  // the side to move's, then the waiting side's
constexpr double scale = 256;

// A position's features, only those not 0; and the build's evaluation of it.
struct Sample {
  std::vector<std::pair<uint16_t, float>> x;
  double y;
  double build;
};

// The side to move's counts add, the waiting side's take away.
void Features(const SearchBoard& board, Sample& sample) {
  const int s = SearchSide(board.ToMove());
  double x[featureCount] = {};
  for (int role = 0; role < 2; ++role) {
    const int side = role == 0 ? s : 1 - s;
    const double sign = role == 0 ? 1 : -1;
    double* const counts = x + role * kinds;
    bool present[cellThreatCount] = {};
    for (int index = 0; index < cellCount; ++index) {
      if (!board.IsEmpty(index)) continue;
      unsigned packed = 0;
      for (int direction = 0; direction < directionCount; ++direction) {
        const int line = board.Line(side, index, direction);
        packed |= static_cast<unsigned>(line) << (3 * direction);
        if (line != LineNone) counts[lineCounts + line - 1] += sign;
      }
      const int combo = LineComboOf(packed);
      if (combo != 0) counts[combo - 1] += sign;
      const int threat = board.Threat(side, index);
      if (threat != ThreatNone) counts[threatCounts + threat - 1] += sign;
      present[threat] = true;
    }
    for (int threat = 1; threat < cellThreatCount; ++threat) {
      if (present[threat]) counts[presence + threat - 1] = sign;
    }
  }
  sample.x.clear();
  for (int k = 0; k < featureCount; ++k) {
    if (x[k] != 0) sample.x.emplace_back(static_cast<uint16_t>(k), static_cast<float>(x[k]));
  }
  sample.build = board.Evaluation() / scale;
}

bool Quiet(const SearchBoard& board) {
  const int s = SearchSide(board.ToMove());
  return board.Fives(s).Empty() && board.Fives(1 - s).Empty() && board.DoubleFours(s).Empty();
}

// One game from a random opening of three to five stones near the middle,
// as its moves.
std::vector<Cell> PlayGame(LevelPlayer& player, uint64_t seed, uint64_t nodes, std::size_t& opening) {
  SplitMixRandom random = SeededSplitMix(seed);
  GameState state = CreateGameState(textEditionRules);
  StartGame(state, 0);
  std::vector<Cell> moves;
  opening = 3 + static_cast<std::size_t>(NextBelow(random, 3));
  while (moves.size() < opening) {
    const Cell cell{static_cast<int16_t>(centreColumn - 3 + NextBelow(random, 7)),
                    static_cast<int16_t>(centreRow - 3 + NextBelow(random, 7))};
    if (state.board[cell.column][cell.row] != Side::None) continue;
    PlaceStone(state, cell.column, cell.row);
    moves.push_back(cell);
  }
  player.ClearTable();
  SearchLimits limits;
  limits.maxNodes = nodes;
  while (!state.winFound && state.openSegments > 0) {
    const Cell cell = player.Choose(state, highestLevel, random, limits, SearchClock{});
    PlaceStone(state, cell.column, cell.row);
    moves.push_back(cell);
  }
  return moves;
}

// The quiet positions of a game after its opening, labelled by whether
// their side to move won; none for a draw.
std::vector<Sample> Label(const std::vector<Cell>& moves, std::size_t opening, SearchBoard& board) {
  std::vector<Sample> samples;
  std::vector<Side> movers;
  GameState state = CreateGameState(textEditionRules);
  StartGame(state, 0);
  for (std::size_t i = 0; i < moves.size(); ++i) {
    if (i >= opening) {
      board.Load(state, false);
      if (Quiet(board)) {
        Sample sample{};
        Features(board, sample);
        samples.push_back(sample);
        movers.push_back(state.sideToMove);
      }
    }
    const Side mover = state.sideToMove;
    if (state.board[moves[i].column][moves[i].row] != Side::None) return {};
    PlaceStone(state, moves[i].column, moves[i].row);
    if (state.winFound) {
      for (std::size_t k = 0; k < samples.size(); ++k) samples[k].y = movers[k] == mover ? 1 : 0;
      return samples;
    }
  }
  return {};
}

// The games of an SGF file whose size is this board's, each as its moves.
std::vector<std::vector<Cell>> ReadRecords(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  const std::string all = text.str();
  std::vector<std::vector<Cell>> games;
  for (std::size_t start = all.find("(;"); start != std::string::npos;) {
    const std::size_t end = all.find(')', start);
    const std::string game = all.substr(start, end == std::string::npos ? std::string::npos : end - start);
    start = end == std::string::npos ? end : all.find("(;", end);
    if (game.find("SZ[" + std::to_string(boardSize) + "]") == std::string::npos) continue;
    std::vector<Cell> moves;
    bool fits = true;
    for (std::size_t at = std::min(game.find(";B["), game.find(";W[")); at != std::string::npos;
         at = std::min(game.find(";B[", at + 1), game.find(";W[", at + 1))) {
      const char column = game[at + 3], row = game[at + 4];
      if (game[at + 5] != ']' || column < 'a' || column >= 'a' + boardSize || row < 'a' || row >= 'a' + boardSize) {
        fits = false;
        break;
      }
      moves.push_back(Cell{static_cast<int16_t>(column - 'a' + 1), static_cast<int16_t>(row - 'a' + 1)});
    }
    if (fits) games.push_back(moves);
  }
  return games;
}

double Dot(const double* w, const Sample& sample) {
  double z = 0;
  for (const auto& [k, x] : sample.x) z += w[k] * x;
  return z;
}

double LogLoss(const std::vector<Sample>& samples, const double* w) {
  double loss = 0;
  for (const Sample& sample : samples) {
    const double p = 1 / (1 + std::exp(-(w == nullptr ? sample.build : Dot(w, sample))));
    loss -= std::log(std::max(1e-12, sample.y > 0.5 ? p : 1 - p));
  }
  return samples.empty() ? 0 : loss / static_cast<double>(samples.size());
}

// Newton's method on the log-likelihood with a small ridge, which also
// keeps at 0 the weights of kinds never seen, and comboRidge times that on
// the combinations' own parts. A sample has few features not 0, so the
// Hessian is summed over those pairs alone.
void Fit(const std::vector<Sample>& samples, double comboRidge, double* w) {
  const double ridge = 1e-2 * static_cast<double>(samples.size()) / 1000;
  std::vector<double> h(featureCount * featureCount), g(featureCount);
  for (int iteration = 0; iteration < 25; ++iteration) {
    std::fill(h.begin(), h.end(), 0.0);
    for (int k = 0; k < featureCount; ++k) {
      const double r = k % kinds < combos ? ridge * comboRidge : ridge;
      g[k] = r * w[k];
      h[k * featureCount + k] = r;
    }
    for (const Sample& sample : samples) {
      const double p = 1 / (1 + std::exp(-Dot(w, sample)));
      const double weight = p * (1 - p);
      for (const auto& [a, xa] : sample.x) {
        g[a] += (p - sample.y) * xa;
        for (const auto& [b, xb] : sample.x) h[a * featureCount + b] += weight * xa * xb;
      }
    }
    // Solve h d = g by elimination with partial pivoting.
    for (int col = 0; col < featureCount; ++col) {
      int pivot = col;
      for (int row = col + 1; row < featureCount; ++row) {
        if (std::fabs(h[row * featureCount + col]) > std::fabs(h[pivot * featureCount + col])) pivot = row;
      }
      for (int k = 0; k < featureCount; ++k) std::swap(h[col * featureCount + k], h[pivot * featureCount + k]);
      std::swap(g[col], g[pivot]);
      for (int row = col + 1; row < featureCount; ++row) {
        const double factor = h[row * featureCount + col] / h[col * featureCount + col];
        if (factor == 0) continue;
        for (int k = col; k < featureCount; ++k) h[row * featureCount + k] -= factor * h[col * featureCount + k];
        g[row] -= factor * g[col];
      }
    }
    double step = 0;
    for (int row = featureCount - 1; row >= 0; --row) {
      double d = g[row];
      for (int k = row + 1; k < featureCount; ++k) d -= h[row * featureCount + k] * g[k];
      g[row] = d / h[row * featureCount + row];
      w[row] -= g[row];
      step = std::max(step, std::fabs(g[row]));
    }
    if (step < 1e-7) break;
  }
}

// A role's weight for each combination, 0 first: its own part and those of
// its lines and its class.
std::vector<double> ComboWeights(const double* w) {
  std::vector<double> weight(lineComboCount, 0.0);
  for (unsigned packed = 0; packed < packedLinesCount; ++packed) {
    const int combo = LineComboOf(packed);
    if (combo == 0) continue;
    double sum = w[combo - 1];
    for (int direction = 0; direction < directionCount; ++direction) {
      const unsigned line = (packed >> (3 * direction)) & 7;
      if (line != LineNone) sum += w[lineCounts + line - 1];
    }
    const CellThreat threat = CellThreatOf(packed);
    if (threat != ThreatNone) sum += w[threatCounts + threat - 1];
    weight[combo] = sum;
  }
  return weight;
}

void WriteRow(FILE* out, const char* name, const double* w, int count) {
  std::fprintf(out, "inline constexpr int16_t %s[%d] = {0", name, count + 1);
  for (int k = 0; k < count; ++k) {
    const long value = std::clamp(std::lround(w[k] * scale), long{INT16_MIN}, long{INT16_MAX});
    std::fprintf(out, ",%s%ld", (k + 1) % 16 == 0 ? "\n    " : " ", value);
  }
  std::fprintf(out, "};\n");
}

}  // namespace
int main(int argc, char** argv) {
  int games = 600, threads = 4;
  uint64_t nodes = 4000, seed = 1;
  double comboRidge = 10;
  std::string out = "evaluation_weights.h";
  std::vector<std::string> records;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    const char* value = argv[i + 1];
    if (option == "--games") {
      games = std::atoi(value);
    } else if (option == "--nodes") {
      nodes = std::strtoull(value, nullptr, 10);
    } else if (option == "--seed") {
      seed = std::strtoull(value, nullptr, 10);
    } else if (option == "--threads") {
      threads = std::max(1, std::atoi(value));
    } else if (option == "--combo-ridge") {
      comboRidge = std::atof(value);
    } else if (option == "--records") {
      records.push_back(value);
    } else if (option == "--out") {
      out = value;
    } else {
      std::fprintf(stderr, "tune_weights: unknown option %s\n", option.c_str());
      return 2;
    }
  }
  std::vector<std::vector<Cell>> recorded;
  for (const std::string& path : records) {
    const auto read = ReadRecords(path);
    recorded.insert(recorded.end(), read.begin(), read.end());
  }
  const int played = games;
  games += static_cast<int>(recorded.size());
  std::vector<std::vector<Sample>> byGame(games);
  std::atomic<int> next{0};
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([&] {
      LevelPlayer player(std::size_t{8} << 20);
      auto board = std::make_unique<SearchBoard>();
      for (int game; (game = next++) < games;) {
        std::size_t opening = 3;
        const std::vector<Cell> moves =
            game < played ? PlayGame(player, seed * 1000003 + static_cast<uint64_t>(game), nodes, opening)
                          : recorded[game - played];
        byGame[game] = Label(moves, opening, *board);
      }
    });
  }
  for (std::thread& worker : workers) worker.join();
  std::vector<Sample> train, held;
  int decided = 0;
  for (int game = 0; game < games; ++game) {
    decided += !byGame[game].empty();
    auto& into = game % 5 == 4 ? held : train;
    into.insert(into.end(), byGame[game].begin(), byGame[game].end());
  }
  std::vector<double> fitted(featureCount, 0.0);
  Fit(train, comboRidge, fitted.data());
  std::printf("%d games (%zu of them recorded), %d won or lost; %zu positions to fit, %zu held out\n", games, recorded.size(), decided, train.size(),
              held.size());
  std::printf("held-out log-loss: %.4f with the build's weights, %.4f fitted (%.4f for a coin)\n",
              LogLoss(held, nullptr), LogLoss(held, fitted.data()), std::log(2.0));
  FILE* file = std::fopen(out.c_str(), "w");
  if (file == nullptr) {
    std::perror(out.c_str());
    return 1;
  }
  const std::string fromRecords =
      recorded.empty() ? "" : ", and " + std::to_string(recorded.size()) + " recorded games";
  std::fprintf(file,
               "// The evaluation's weights, by what a stone of a side on an empty cell\n"
               "// would make in its four lines (the unordered four LineThreats, numbered by\n"
               "// LineComboOf), for the side to move and for the side that waits, and for\n"
               "// each cell threat whether the side has it at all; 1/%d of a log-odd that\n"
               "// the side to move wins. Made by scripts/tune-weights.sh (engine/tools/\n"
               "// tune_weights.cpp): %d games at %llu positions a move, seed %llu%s.\n"
               "#pragma once\n\n#include <cstdint>\n\nnamespace gomoku::engine::weights {\n\n",
               static_cast<int>(scale), played, static_cast<unsigned long long>(nodes),
               static_cast<unsigned long long>(seed), fromRecords.c_str());
  WriteRow(file, "comboToMove", ComboWeights(fitted.data()).data() + 1, combos);
  WriteRow(file, "comboWaiting", ComboWeights(fitted.data() + kinds).data() + 1, combos);
  WriteRow(file, "presentToMove", fitted.data() + presence, cellThreatCount - 1);
  WriteRow(file, "presentWaiting", fitted.data() + kinds + presence, cellThreatCount - 1);
  std::fprintf(file, "\n}  // namespace gomoku::engine::weights\n");
  std::fclose(file);
  return 0;
}
