// Writes gomoku's whole-game seeds: a game the human wins with clicks, one
// the program wins against keypad and cursor keys, one autoplay plays to a
// draw, the prompt answered both ways, the boss screen and the way back, the
// credits, and Scroll Lock at the prompt. The human's stones go where a copy
// of the engine would put them, or, to lose, on a spread-out pattern that
// never makes five.
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/move_choice.h"
#include "engine/random_source.h"
#include "corpus_generator.h"
#include "gomoku_fuzz_input.h"
#include "graphic/front_end_state.h"

using namespace gomoku::engine;
using namespace gomoku::graphic;

namespace {

using Action = std::vector<uint8_t>;

Action Typed(ActionKind kind, std::initializer_list<uint8_t> arguments = {}) {
  Action action{static_cast<uint8_t>(kind)};
  for (const uint8_t argument : arguments) action.push_back(argument);
  return action;
}

Action Character(char character) {
  return Typed(ActionKind::CharacterKey, {static_cast<uint8_t>(character)});
}
Action Scan(uint8_t scanCode) { return Typed(ActionKind::KeyWithoutCharacter, {scanCode}); }

enum Press : uint8_t { LeftButton, RightButton };
Action ClickOn(Cell cell, Press press) {
  return Typed(ActionKind::ClickOnCell,
               {static_cast<uint8_t>(cell.column - 1), static_cast<uint8_t>(cell.row - 1), press});
}
Action ScrollLockTo(bool on) { return Typed(ActionKind::ScrollLock, {on}); }

constexpr uint8_t enterKey = '\r';
constexpr uint8_t escapeKey = 0x1b;

// A cursor step, as a keypad digit and as the scan code of the same key.
struct CursorKey {
  int columnStep, rowStep;
  char digit;
  uint8_t scanCode;
};
constexpr CursorKey cursorKeys[] = {{0, +1, '8', 72},  {0, -1, '2', 80},  {-1, 0, '4', 75},
                                    {+1, 0, '6', 77},  {-1, +1, '7', 71}, {+1, +1, '9', 73},
                                    {-1, -1, '1', 79}, {+1, -1, '3', 81}};

// The shorter way round a board whose edges wrap, per coordinate.
int WrappedStep(int from, int to) {
  int step = to - from;
  if (step > boardSize / 2) step -= boardSize;
  if (step < -boardSize / 2) step += boardSize;
  return step;
}

int Sign(int value) { return (value > 0) - (value < 0); }

enum class Human { LikeTheEngine, Spread };
enum class Hand { Clicks, Keys };

struct GomokuPlayer;
// A stage adds the actions for the program's present wait, or says it is over.
using Stage = std::function<bool(GomokuPlayer&)>;

struct GomokuPlayer {
  GomokuPlayer(int attempt, std::vector<Stage> plan)
      : choices(static_cast<uint32_t>(attempt)),
        humanDraws{static_cast<uint32_t>(attempt) * 40503u & lcg24Mask},
        stages(std::move(plan)) {}

  std::mt19937 choices;
  Lcg24Random humanDraws;
  std::vector<Stage> stages;
  std::size_t stage = 0;
  bool seeded = false;
  std::deque<Action> pending;
  int actionsLeft = maxActions - 1;

  Cell HumanCell(Human human) {
    if (human == Human::LikeTheEngine) {
      GameState copy = gameState;
      return ChooseMove(copy, humanDraws);
    }
    // Two stones of this pattern never share a segment, so they never make five.
    for (int16_t row = 1; row <= boardSize; ++row)
      for (int16_t column = 1; column <= boardSize; ++column)
        if ((column + 2 * row) % segmentLength == 0 && gameState.board[column][row] == Side::None)
          return Cell{column, row};
    return Cell{0, 0};
  }

  void PlayStone(Human human, Hand hand) {
    const Cell target = HumanCell(human);
    if (!IsOnBoard(target)) return;
    if (hand == Hand::Clicks) {
      pending.push_back(ClickOn(target, LeftButton));
      return;
    }
    int columnSteps = WrappedStep(cursorColumn, target.column);
    int rowSteps = WrappedStep(cursorRow, target.row);
    while (columnSteps != 0 || rowSteps != 0) {
      const int columnStep = Sign(columnSteps), rowStep = Sign(rowSteps);
      for (const CursorKey& key : cursorKeys) {
        if (key.columnStep != columnStep || key.rowStep != rowStep) continue;
        pending.push_back(choices() % 2 ? Character(key.digit) : Scan(key.scanCode));
      }
      columnSteps -= columnStep;
      rowSteps -= rowStep;
    }
    pending.push_back(Character(choices() % 2 ? static_cast<char>(enterKey) : ' '));
  }

  std::vector<uint8_t> operator()() {
    if (!seeded) {
      seeded = true;
      const uint32_t hundredths = choices() % (24 * 3600 * 100);
      return {static_cast<uint8_t>(hundredths >> 16), static_cast<uint8_t>(hundredths >> 8),
              static_cast<uint8_t>(hundredths)};
    }
    while (pending.empty() && stage < stages.size())
      if (stages[stage](*this)) ++stage;
    if (pending.empty() || actionsLeft-- == 0) return {};
    const Action action = pending.front();
    pending.pop_front();
    return action;
  }
};

// The human's stones until the game is over and the prompt waits.
Stage PlayGame(Human human, Hand hand) {
  return [=](GomokuPlayer& player) {
    if (PromptShowing()) return true;
    player.PlayStone(human, hand);
    return false;
  };
}

Stage PlayStones(int stones, Human human, Hand hand) {
  auto left = std::make_shared<int>(stones);
  return [=](GomokuPlayer& player) {
    if ((*left)-- == 0) return true;
    player.PlayStone(human, hand);
    return false;
  };
}

Stage Do(Action action) {
  return [=](GomokuPlayer& player) {
    player.pending.push_back(action);
    return true;
  };
}

// Stages keep counts of their own, so each attempt makes them afresh.
std::function<Player(int)> Plan(std::function<std::vector<Stage>()> stages) {
  return [=](int attempt) {
    auto player = std::make_shared<GomokuPlayer>(attempt, stages());
    return Player([player] { return (*player)(); });
  };
}

std::vector<DictionaryEntry> Dictionary() {
  std::vector<DictionaryEntry> entries;
  entries.push_back({"enter", Character(static_cast<char>(enterKey))});
  entries.push_back({"space", Character(' ')});
  entries.push_back({"escape", Character(static_cast<char>(escapeKey))});
  entries.push_back({"backspace", Character('\b')});
  entries.push_back({"key_question", Character('?')});
  entries.push_back({"scan_f2", Scan(60)});
  for (const char letter : std::string("AaBbQqYyNn5"))
    entries.push_back({std::string("key_") + letter, Character(letter)});
  for (const CursorKey& key : cursorKeys) {
    entries.push_back({std::string("keypad_") + key.digit, Character(key.digit)});
    entries.push_back({"scan_" + std::to_string(key.scanCode), Scan(key.scanCode)});
  }
  const Cell centre{centreColumn, centreRow};
  entries.push_back({"left_click_centre", ClickOn(centre, LeftButton)});
  entries.push_back({"right_click_centre", ClickOn(centre, RightButton)});
  entries.push_back({"scroll_lock_on", ScrollLockTo(true)});
  entries.push_back({"scroll_lock_off", ScrollLockTo(false)});
  // Left alone for the longest pause a byte can ask.
  entries.push_back(
      {"idle", Action{static_cast<uint8_t>(actionPauseMask << actionPauseShift |
                                           static_cast<uint8_t>(ActionKind::kindCount))}});
  return entries;
}

}  // namespace

int main(int argc, char** argv) {
  const Cell corner{1, 1};
  const std::vector<Scenario> scenarios = {
      {"game-won-with-clicks",
       {"human-won", "click-placed-stone", "prompt-yes", "credits"},
       Plan([=] {
         return std::vector<Stage>{PlayGame(Human::LikeTheEngine, Hand::Clicks),
                                   Do(ClickOn(corner, LeftButton)), Do(Character('q'))};
       })},
      {"game-lost-with-keys", {"program-won", "prompt-no", "credits"}, Plan([=] {
         return std::vector<Stage>{PlayGame(Human::Spread, Hand::Keys), Do(Character('n'))};
       })},
      {"game-autoplay-tie", {"tie", "prompt-no", "credits"}, Plan([=] {
         return std::vector<Stage>{Do(Character('A')), Do(ClickOn(corner, RightButton))};
       })},
      {"boss-screen-and-back", {"boss-screen", "back-from-boss", "click-placed-stone"}, Plan([=] {
         return std::vector<Stage>{PlayStones(3, Human::LikeTheEngine, Hand::Clicks),
                                   Do(Character('b')),
                                   Do(Character(' ')),
                                   Do(ClickOn(corner, LeftButton)),
                                   Do(Character(enterKey)),
                                   PlayStones(2, Human::LikeTheEngine, Hand::Keys),
                                   Do(ClickOn(corner, RightButton)),
                                   Do(Character(escapeKey))};
       })},
      {"scroll-lock-at-the-prompt",
       {"cyrillic-n-plays-on", "prompt-yes", "prompt-no", "credits"},
       Plan([=] {
         return std::vector<Stage>{Do(Character('a')), Do(ScrollLockTo(true)),  Do(Character('n')),
                                   Do(Character('a')), Do(ScrollLockTo(false)), Do(Character('a')),
                                   Do(Character('N'))};
       })},
  };
  return GenerateCorpus(argc, argv, "make_gomoku_corpus", scenarios, Dictionary());
}
