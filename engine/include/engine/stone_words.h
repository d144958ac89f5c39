// The words a screen reader is told of stones, the cells named as the text
// edition labels them (a column letter from A, a row number from 1: A to S
// and 1 to 19 on the editions' board): one stone as "Cross J10"; a run of
// autoplay as one summary instead of stone by stone.
#pragma once

#include <array>
#include <string_view>

#include "engine/game_state.h"
#include "engine/take_back.h"

namespace GOMOKU_ENGINE_NAMESPACE {

struct StoneWords {
  std::array<char, 64> text{};
  int length = 0;
  std::string_view View() const { return {text.data(), static_cast<std::size_t>(length)}; }
};

StoneWords WordsForStone(Side side, Cell cell);
// Where a cursor that aims without placing stands: "Cursor K11".
StoneWords WordsForCursor(Cell cell);
// "Taken back: Ring K11, Cross J10." for what one take back lifted.
StoneWords WordsForTakenBack(const TakenBack& taken);
// Where the computer would play for the player: "Hint K11".
StoneWords WordsForHint(Cell cell);

// Counts the stones of a run; Take gives "Autoplay placed 37 stones, the
// last Ring K11." and starts a new run.
class StoneSummary {
 public:
  void Add(Side side, Cell cell);
  bool Empty() const { return count_ == 0; }
  StoneWords Take();

 private:
  int count_ = 0;
  Side lastSide_ = Side::None;
  Cell lastCell_{0, 0};
};

}  // namespace GOMOKU_ENGINE_NAMESPACE
