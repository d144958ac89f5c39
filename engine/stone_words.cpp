/*
 * Words stones and cells as short texts such as "Cross H8", built in the buffer that StoneWords
 * carries. Single-cell texts share CellWords, while the longer sentences append those words piece
 * by piece through a Writer. StoneSummary keeps a running count and the latest stone until Take
 * words them and starts a new count.
 */
#include "engine/stone_words.h"

#include <charconv>

namespace GOMOKU_ENGINE_NAMESPACE {

namespace {

// Appends what fits; the texts here are far shorter than the buffer.
class Writer {
 public:
  explicit Writer(StoneWords& words) : words_(words) {}
  Writer& operator<<(std::string_view text) {
    // Text past the end of the buffer is dropped character by character, so an overlong sentence
    // is cut short.
    for (const char c : text)
      if (words_.length < static_cast<int>(words_.text.size())) words_.text[words_.length++] = c;
    return *this;
  }
  Writer& operator<<(int number) {
    // A 32-bit int needs at most 11 characters, sign included; to_chars adds no terminator, hence
    // the explicit length.
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    return *this << std::string_view(digits, static_cast<std::size_t>(end - digits));
  }

 private:
  StoneWords& words_;
};

std::string_view SideName(Side side) {
  return side == Side::One ? "Cross" : side == Side::Two ? "Ring" : "No stone";
}

StoneWords CellWords(std::string_view first, Cell cell) {
  StoneWords words;
  const char column = static_cast<char>('A' + cell.column - 1);
  Writer(words) << first << " " << std::string_view(&column, 1) << cell.row;
  return words;
}

}  // namespace

StoneWords WordsForStone(Side side, Cell cell) { return CellWords(SideName(side), cell); }

StoneWords WordsForCursor(Cell cell) { return CellWords("Cursor", cell); }

StoneWords WordsForTakenBack(const TakenBack& taken) {
  StoneWords words;
  Writer writer(words);
  writer << "Taken back: ";
  for (int i = 0; i < taken.count; ++i) {
    writer << (i > 0 ? ", " : "") << WordsForStone(taken.stones[i].side, taken.stones[i].cell).View();
  }
  writer << ".";
  return words;
}

StoneWords WordsForHint(Cell cell) { return CellWords("Hint", cell); }

void StoneSummary::Add(Side side, Cell cell) {
  ++count_;
  lastSide_ = side;
  lastCell_ = cell;
}

StoneWords StoneSummary::Take() {
  StoneWords words;
  Writer(words) << "Autoplay placed " << count_ << (count_ == 1 ? " stone" : " stones") << ", the last "
                << WordsForStone(lastSide_, lastCell_).View() << ".";
  // The last side and cell stay as they are; the next Add overwrites them.
  count_ = 0;
  return words;
}

}  // namespace GOMOKU_ENGINE_NAMESPACE
