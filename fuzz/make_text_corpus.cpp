// Writes gomoku-text's whole-game seeds: a game the human wins, one the
// program wins, one autoplay plays to a draw, each followed by a new game
// and the quit command. The human's stones go where a copy of the engine
// would put them, or, to lose, on a spread-out pattern that never makes five.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <queue>
#include <random>
#include <utility>
#include <vector>

#include "engine/move_choice.h"
#include "engine/random_source.h"
#include "corpus_generator.h"
#include "text_fuzz_input.h"
#include "text/cursor_moves.h"
#include "text/key_codes.h"

using namespace gomoku::engine;
using namespace gomoku::text;

namespace {

using Key = std::vector<uint8_t>;

Key CharacterKey(int code) { return Key{static_cast<uint8_t>(code)}; }
Key ScanKey(int scanCode) { return Key{extendedKeyPrefix, static_cast<uint8_t>(scanCode)}; }

const Key enterKey = CharacterKey(enterCode);
const Key spaceKey = CharacterKey(spaceCode);

// The cursor commands and the keys that give them.
const std::map<char, int> cursorScanCodes = {
    {'L', leftScanCode}, {'R', rightScanCode},  {'U', upScanCode},  {'D', downScanCode},
    {'7', homeScanCode}, {'9', pageUpScanCode}, {'1', endScanCode}, {'3', pageDownScanCode}};

// The fewest cursor keys from one cell to another, wrapping as the edition does.
std::vector<Key> CursorKeys(Cell from, Cell to) {
  std::map<int, std::pair<int, char>> cameFrom;  // cell -> (previous cell, command)
  const auto index = [](Cell cell) { return cell.column * 32 + cell.row; };
  std::queue<Cell> frontier;
  frontier.push(from);
  cameFrom[index(from)] = {-1, 0};
  while (!frontier.empty() && !cameFrom.count(index(to))) {
    const Cell cell = frontier.front();
    frontier.pop();
    for (const auto& [command, scanCode] : cursorScanCodes) {
      const Cell next = MovedCursor(command, cell);
      if (cameFrom.count(index(next))) continue;
      cameFrom[index(next)] = {index(cell), command};
      frontier.push(next);
    }
  }
  std::vector<Key> keys;
  for (int at = index(to); cameFrom[at].first >= 0; at = cameFrom[at].first)
    keys.insert(keys.begin(), ScanKey(cursorScanCodes.at(cameFrom[at].second)));
  return keys;
}

// A step's bytes for up to maxBurstsPerStep * maxKeysPerBurst keys, each
// burst typed once the program waits.
std::vector<uint8_t> StepOf(const std::vector<Key>& keys) {
  const int bursts = (static_cast<int>(keys.size()) + maxKeysPerBurst - 1) / maxKeysPerBurst;
  std::vector<uint8_t> bytes{static_cast<uint8_t>(bursts - 1)};
  for (std::size_t first = 0; first < keys.size(); first += maxKeysPerBurst) {
    const std::size_t count = std::min<std::size_t>(maxKeysPerBurst, keys.size() - first);
    bytes.push_back(static_cast<uint8_t>(count - 1));
    for (std::size_t key = first; key < first + count; ++key)
      bytes.insert(bytes.end(), keys[key].begin(), keys[key].end());
  }
  return bytes;
}

enum class Human { LikeTheEngine, Spread, Autoplay };

// Plays one game as the human does, then the keys after it.
struct TextPlayer {
  TextPlayer(int attempt, Human how, std::vector<Key> after)
      : human(how),
        choices(static_cast<uint32_t>(attempt)),
        humanDraws(SeededSplitMix(static_cast<uint64_t>(attempt) * 7919)),
        afterTheGame(std::move(after)) {}

  Human human;
  std::mt19937 choices;
  SplitMixRandom humanDraws;
  std::vector<Key> afterTheGame;
  bool scriptGiven = false;
  bool gameOver = false;
  // Steps still to type, each a list of keys.
  std::deque<std::vector<Key>> pending;
  long stepsLeft = maxSteps - 1;

  std::vector<uint8_t> DrawScript() {
    std::vector<uint8_t> bytes{static_cast<uint8_t>(choices() % 32)};
    for (int unit = 0; unit <= bytes[0]; ++unit) bytes.push_back(static_cast<uint8_t>(choices()));
    return bytes;
  }

  Cell SpreadCell(const GameState& state) const {
    // Two stones of this pattern never share a segment, so they never make five.
    for (int16_t row = 1; row <= boardSize; ++row)
      for (int16_t column = 1; column <= boardSize; ++column)
        if ((column + 2 * row) % segmentLength == 0 && state.board[column][row] == Side::None)
          return Cell{column, row};
    return Cell{0, 0};
  }

  void ChooseKeys() {
    const TextEdition& edition = FuzzedTextEdition();
    if (IsGameOver(edition.state)) {
      // One key a step, so that the program waits between them.
      if (!gameOver)
        for (const Key& key : afterTheGame) pending.push_back({key});
      gameOver = true;
      return;
    }
    if (human == Human::Autoplay) {
      pending.push_back({CharacterKey('a')});
      return;
    }
    Cell target;
    if (human == Human::Spread) {
      target = SpreadCell(edition.state);
      if (!IsOnBoard(target)) return;
    } else {
      GameState copy = edition.state;
      target = ChooseMove(copy, humanDraws);
    }
    std::vector<Key> keys = CursorKeys(Cell{edition.cursorColumn, edition.cursorRow}, target);
    keys.push_back(choices() % 2 ? enterKey : spaceKey);
    const std::size_t perStep = maxBurstsPerStep * maxKeysPerBurst;
    for (std::size_t first = 0; first < keys.size(); first += perStep)
      pending.emplace_back(keys.begin() + first,
                           keys.begin() + std::min(keys.size(), first + perStep));
  }

  std::vector<uint8_t> operator()() {
    if (!scriptGiven) {
      scriptGiven = true;
      return DrawScript();
    }
    if (pending.empty()) ChooseKeys();
    if (pending.empty() || stepsLeft-- == 0) return {};
    const std::vector<Key> keys = pending.front();
    pending.pop_front();
    return StepOf(keys);
  }
};

std::function<Player(int)> Games(Human human, std::vector<Key> afterTheGame) {
  return [=](int attempt) {
    auto player = std::make_shared<TextPlayer>(attempt, human, afterTheGame);
    return Player([player] { return (*player)(); });
  };
}

std::vector<DictionaryEntry> Dictionary() {
  std::vector<DictionaryEntry> entries;
  const auto add = [&](const std::string& name, const Key& key) {
    entries.push_back({name, key});
    // The same key as a whole step of its own: one burst of one key.
    Key step{0, 0};
    step.insert(step.end(), key.begin(), key.end());
    entries.push_back({name + "_step", step});
  };
  add("enter", enterKey);
  add("space", spaceKey);
  add("ctrl_c", CharacterKey(ctrlCCode));
  for (const char letter : {'N', 'n', 'Q', 'q', 'A', 'a', 'P', 'H'})
    add(std::string("key_") + letter, CharacterKey(letter));
  for (const auto& [command, scanCode] : cursorScanCodes)
    add(std::string("cursor_") + command, ScanKey(scanCode));
  add("backspace", CharacterKey(backspaceCode));
  add("key_question", CharacterKey('?'));
  add("f1", ScanKey(f1ScanCode));
  add("f2", ScanKey(f2ScanCode));
  add("insert", ScanKey(insertScanCode));
  return entries;
}

}  // namespace

int main(int argc, char** argv) {
  const Key left = ScanKey(leftScanCode);
  const std::vector<Scenario> scenarios = {
      {"game-human-wins",
       {"human-won", "next-game", "quit"},
       Games(Human::LikeTheEngine, {left, CharacterKey(ctrlCCode)})},
      {"game-program-wins",
       {"program-won", "next-game", "quit"},
       Games(Human::Spread, {CharacterKey('n'), CharacterKey('q')})},
      {"game-autoplay-tie",
       {"tie", "next-game", "quit"},
       Games(Human::Autoplay, {spaceKey, CharacterKey('Q')})},
  };
  return GenerateCorpus(argc, argv, "make_text_corpus", scenarios, Dictionary());
}
