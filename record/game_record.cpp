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

constexpr std::string_view autoplayComment =
    "The player handed the game to autoplay: from here on the program plays both sides.";

std::string GivenUpComment(Side givenUp) {
  const char given = SideLetter(givenUp);
  const char taken = SideLetter(engine::Opponent(givenUp));
  return std::string("The player confirmed an occupied cell: the program plays the next stone for the "
                     "player's side, ") +
         given + ", and from here on the player plays " + taken + ".";
}

// Who placed each side's stones, following the nodes that hand a side over.
struct Credits {
  std::string names[engine::sideSlots];  // PB and PW: the placers in the order they came
  int placerCount[engine::sideSlots] = {};
  std::string_view lastPlacer;  // of the last stone
};

Credits CreditsOf(const GameRecord& record) {
  Credits credits;
  std::string_view placer[engine::sideSlots] = {{}, record.player, record.program};
  std::string_view named[engine::sideSlots] = {};
  const auto name = [&](Side side) {
    const int index = engine::SideIndex(side);
    if (credits.placerCount[index] > 0 && named[index] == placer[index]) return;
    if (credits.placerCount[index]++ > 0) credits.names[index] += ", then ";
    credits.names[index] += placer[index];
    named[index] = placer[index];
  };
  for (int i = 0; i < record.nodeCount; ++i) {
    const RecordNode& node = record.nodes[i];
    switch (node.kind) {
      case NodeKind::Stone:
        name(node.side);
        credits.lastPlacer = placer[engine::SideIndex(node.side)];
        break;
      case NodeKind::SideGivenUp:
        placer[engine::SideIndex(node.side)] = record.program;
        placer[engine::SideIndex(engine::Opponent(node.side))] = record.player;
        break;
      case NodeKind::Autoplay:
        for (const Side side : engine::playingSides) placer[engine::SideIndex(side)] = record.program;
        break;
    }
  }
  // A side without a stone is named by whoever would place its first.
  for (const Side side : engine::playingSides) {
    if (credits.placerCount[engine::SideIndex(side)] == 0) name(side);
  }
  return credits;
}

// Said on the winning stone when the winner's side changed hands, since RE
// credits the side alone.
std::string WinnerComment(const GameRecord& record, const Credits& credits) {
  Side winner = Side::None;
  if (record.result == RecordedResult::SideOneWins) winner = Side::One;
  if (record.result == RecordedResult::SideTwoWins) winner = Side::Two;
  if (winner == Side::None || credits.placerCount[engine::SideIndex(winner)] < 2) return {};
  return "C[" + Escaped(std::string("Five in a row, the last stone placed by ") + std::string(credits.lastPlacer) +
                            " for " + SideLetter(winner) + ".",
                        false) +
         "]";
}

}  // namespace

void BeginRecord(GameRecord& record, std::string_view application, std::string_view player,
                 std::string_view program, std::string_view date) {
  Keep(record.application, application);
  Keep(record.player, player);
  Keep(record.program, program);
  Keep(record.date, date);
  record.nodeCount = 0;
  record.result = RecordedResult::Unfinished;
}

void RecordStone(GameRecord& record, Side side, Cell cell) {
  if (record.nodeCount < recordNodeLimit) record.nodes[record.nodeCount++] = RecordNode{NodeKind::Stone, side, cell};
}

void RecordSideGivenUp(GameRecord& record, Side givenUp) {
  if (record.nodeCount < recordNodeLimit) {
    record.nodes[record.nodeCount++] = RecordNode{NodeKind::SideGivenUp, givenUp, engine::centreCell};
  }
}

void RecordAutoplayFromHere(GameRecord& record) {
  if (record.nodeCount < recordNodeLimit) {
    record.nodes[record.nodeCount++] = RecordNode{NodeKind::Autoplay, Side::None, engine::centreCell};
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
  const Credits credits = CreditsOf(record);
  text += "PB[" + Escaped(credits.names[engine::SideIndex(Side::One)], false) + "]PW[" +
          Escaped(credits.names[engine::SideIndex(Side::Two)], false) + "]";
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
  bool stoneWritten = false;
  for (int i = 0; i < record.nodeCount; ++i) {
    const RecordNode& node = record.nodes[i];
    // A line end now and then keeps the file readable; SGF ignores it between nodes.
    if (i % 12 == 0) text += "\n";
    switch (node.kind) {
      case NodeKind::Stone:
        text += std::string(";") + SideLetter(node.side) + "[" + SgfPoint(node.cell) + "]";
        stoneWritten = true;
        break;
      case NodeKind::SideGivenUp:
        text += ";C[" + Escaped(GivenUpComment(node.side), false) + "]";
        break;
      case NodeKind::Autoplay:
        // From an empty board PB and PW say it all.
        if (stoneWritten) text += ";C[" + Escaped(autoplayComment, false) + "]";
        break;
    }
  }
  text += WinnerComment(record, credits) + ")\n";
  return text;
}

}  // namespace gomoku::record
