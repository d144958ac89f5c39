#include "record/game_record.h"

#include <algorithm>
#include <cstring>
#include <ctime>

namespace gomoku::record {

using engine::Cell;
using engine::Side;

namespace {

template <std::size_t size>
void Keep(char (&table)[size], std::string_view text) {
  const std::size_t length = std::min(text.size(), size - 1);
  std::memcpy(table, text.data(), length);
  table[length] = '\0';
}

// SimpleText: a backslash escapes "]" and "\"; in a composed value such as
// AP's, ":" too.
std::string Escaped(std::string_view text, bool composed) {
  std::string escaped;
  for (const char c : text) {
    if (c == ']' || c == '\\' || (composed && c == ':')) escaped += '\\';
    escaped += c;
  }
  return escaped;
}

char SideLetter(Side side) { return side == Side::One ? 'B' : 'W'; }

std::string GivenUpComment(Side givenUp) {
  const char given = SideLetter(givenUp);
  const char taken = SideLetter(engine::Opponent(givenUp));
  return std::string("The player confirmed an occupied cell: the program plays the next stone for the "
                     "player's side, ") +
         given + ", and from here on the player plays " + taken + ".";
}

}  // namespace

void BeginRecord(GameRecord& record, std::string_view application, std::string_view sideOnePlayer,
                 std::string_view sideTwoPlayer, std::string_view date) {
  Keep(record.application, application);
  Keep(record.sideOnePlayer, sideOnePlayer);
  Keep(record.sideTwoPlayer, sideTwoPlayer);
  Keep(record.date, date);
  record.nodeCount = 0;
  record.result = RecordedResult::Unfinished;
}

void RecordPlayers(GameRecord& record, std::string_view sideOnePlayer, std::string_view sideTwoPlayer) {
  for (int i = 0; i < record.nodeCount; ++i) {
    if (record.nodes[i].kind == NodeKind::Stone) return;
  }
  Keep(record.sideOnePlayer, sideOnePlayer);
  Keep(record.sideTwoPlayer, sideTwoPlayer);
}

void RecordStone(GameRecord& record, Side side, Cell cell) {
  if (record.nodeCount < recordNodeLimit) record.nodes[record.nodeCount++] = RecordNode{NodeKind::Stone, side, cell};
}

void RecordSideGivenUp(GameRecord& record, Side givenUp) {
  if (record.nodeCount < recordNodeLimit) {
    record.nodes[record.nodeCount++] = RecordNode{NodeKind::SideGivenUp, givenUp, engine::centreCell};
  }
}

void RecordResult(GameRecord& record, RecordedResult result) { record.result = result; }

RecordedResult ResultOf(const engine::GameState& state) {
  if (state.winFound) return state.sideToMove == Side::One ? RecordedResult::SideOneWins : RecordedResult::SideTwoWins;
  if (state.openSegments <= 0) return RecordedResult::Draw;
  return RecordedResult::Unfinished;
}

std::string TodayForRecord() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  char text[11] = "";
  if (localtime_r(&now, &local) != nullptr) std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

std::string SgfPoint(Cell cell) {
  return {static_cast<char>('a' + cell.column - 1), static_cast<char>('a' + engine::boardSize - cell.row)};
}

std::string SgfGameTree(const GameRecord& record) {
  std::string text = "(;FF[4]GM[4]SZ[" + std::to_string(engine::boardSize) + "]CA[UTF-8]";
  // AP is name:version; the colon between them is the composition's own.
  const std::string_view application = record.application;
  const std::size_t colon = application.rfind(':');
  text += "AP[" + Escaped(application.substr(0, colon), true);
  if (colon != std::string_view::npos) {
    // Appended apart: GCC 12 warns of an overlap in ":" + Escaped(...) at -O3 (-Wrestrict).
    text += ':';
    text += Escaped(application.substr(colon + 1), true);
  }
  text += "]";
  if (record.date[0] != '\0') text += "DT[" + Escaped(record.date, false) + "]";
  text += "PB[" + Escaped(record.sideOnePlayer, false) + "]PW[" + Escaped(record.sideTwoPlayer, false) + "]";
  switch (record.result) {
    case RecordedResult::SideOneWins:
      text += "RE[B+]";
      break;
    case RecordedResult::SideTwoWins:
      text += "RE[W+]";
      break;
    case RecordedResult::Draw:
      text += "RE[0]";
      break;
    case RecordedResult::Unfinished:
      break;
  }
  for (int i = 0; i < record.nodeCount; ++i) {
    const RecordNode& node = record.nodes[i];
    // A line end now and then keeps the file readable; SGF ignores it between nodes.
    if (i % 12 == 0) text += "\n";
    if (node.kind == NodeKind::Stone) {
      text += std::string(";") + SideLetter(node.side) + "[" + SgfPoint(node.cell) + "]";
    } else {
      text += ";C[" + Escaped(GivenUpComment(node.side), false) + "]";
    }
  }
  text += ")\n";
  return text;
}

}  // namespace gomoku::record
