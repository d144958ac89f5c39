// The words a screen reader is told of stones, the cells named as the text
// edition labels them (column letter A to S, row number 1 to 19): one stone
// as "Cross J10"; a run of autoplay as one summary instead of stone by stone.
#pragma once

#include <array>
#include <string_view>

#include "engine/game_state.h"

namespace GOMOKU_ENGINE_NAMESPACE {

struct StoneWords {
  std::array<char, 64> text{};
  int length = 0;
  std::string_view View() const { return {text.data(), static_cast<std::size_t>(length)}; }
};

StoneWords WordsForStone(Side side, Cell cell);
// Where a cursor that aims without placing stands: "Cursor K11".
StoneWords WordsForCursor(Cell cell);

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
