#include "engine/stone_words.h"

#include <algorithm>
#include <cstdio>

namespace gomoku::engine {

namespace {

const char* SideName(Side side) { return side == Side::One ? "Cross" : side == Side::Two ? "Ring" : "No stone"; }

}  // namespace

StoneWords WordsForStone(Side side, Cell cell) {
  StoneWords words;
  const int written = std::snprintf(words.text.data(), words.text.size(), "%s %c%d", SideName(side),
                                    static_cast<char>('A' + cell.column - 1), cell.row);
  words.length = written < 0 ? 0 : std::min(written, static_cast<int>(words.text.size()) - 1);
  return words;
}

void StoneSummary::Add(Side side, Cell cell) {
  ++count_;
  lastSide_ = side;
  lastCell_ = cell;
}

StoneWords StoneSummary::Take() {
  const StoneWords last = WordsForStone(lastSide_, lastCell_);
  StoneWords words;
  const int written = std::snprintf(words.text.data(), words.text.size(), "Autoplay placed %d %s, the last %.*s.",
                                    count_, count_ == 1 ? "stone" : "stones", last.length, last.text.data());
  words.length = written < 0 ? 0 : std::min(written, static_cast<int>(words.text.size()) - 1);
  count_ = 0;
  return words;
}

}  // namespace gomoku::engine
