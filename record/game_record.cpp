#include "record/game_record.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <vector>

namespace gomoku::record {

using engine::Cell;
using engine::Side;

namespace {

// Text too long for the table is cut to leave room for the ending NUL: a table of 8 keeps 7
// characters.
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

constexpr std::string_view computerFirstComment = "The computer placed the first stone.";
constexpr std::string_view takenBackComment = "The player took this back.";

std::string ResumedComment(Side side) {
  return std::string("The player took a move back: from here on the player plays ") + SideLetter(side) +
         " and the program the other side.";
}

void Append(GameRecord& record, RecordNode node) {
  if (record.nodeCount >= recordNodeLimit) return;
  node.parent = static_cast<int16_t>(record.current);
  record.current = record.nodeCount;
  record.nodes[record.nodeCount++] = node;
}

// The line in play, from its first node.
std::vector<int> LineInPlay(const GameRecord& record) {
  std::vector<int> line;
  for (int at = record.current; at >= 0; at = record.nodes[at].parent) line.push_back(at);
  std::reverse(line.begin(), line.end());
  return line;
}

// Who placed each side's stones, following the nodes that hand a side over.
struct Credits {
  std::string names[engine::sideSlots];  // PB and PW: the placers in the order they came
  int placerCount[engine::sideSlots] = {};
  std::string_view lastPlacer;  // of the last stone
};

Credits CreditsOf(const GameRecord& record, const std::vector<int>& line) {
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
  for (const int i : line) {
    const RecordNode& node = record.nodes[i];
    switch (node.kind) {
      case NodeKind::Stone:
        name(node.side);
        credits.lastPlacer = placer[engine::SideIndex(node.side)];
        break;
      case NodeKind::ComputerFirst:
        placer[engine::SideIndex(Side::One)] = record.program;
        placer[engine::SideIndex(Side::Two)] = record.player;
        break;
      case NodeKind::PlayerResumes:
        placer[engine::SideIndex(node.side)] = record.player;
        placer[engine::SideIndex(engine::Opponent(node.side))] = record.program;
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

// Writes the nodes after `from` as SGF: the line in play first at every
// branch, so that a reader that keeps the first variation keeps the game as
// it was finally played.
struct TreeWriter {
  const GameRecord& record;
  std::string& text;
  std::string winnerComment;
  std::vector<std::vector<int>> children;  // by node, index 0 for before the first
  std::vector<bool> inPlay;
  int written;

  void Prepare(const std::vector<int>& line) {
    children.assign(static_cast<std::size_t>(record.nodeCount) + 1, {});
    inPlay.assign(static_cast<std::size_t>(record.nodeCount), false);
    for (const int i : line) inPlay[static_cast<std::size_t>(i)] = true;
    for (int i = 0; i < record.nodeCount; ++i) children[static_cast<std::size_t>(record.nodes[i].parent + 1)].push_back(i);
    for (std::vector<int>& next : children) {
      std::stable_partition(next.begin(), next.end(), [&](int i) { return inPlay[static_cast<std::size_t>(i)]; });
    }
  }

  void Comment(std::string_view first, std::string_view words) {
    std::string said(first);
    if (!first.empty() && !words.empty()) said += " ";
    said += words;
    if (!said.empty()) text += "C[" + Escaped(said, false) + "]";
  }

  void Node(int i, bool takenBack, bool stoneBefore) {
    const RecordNode& node = record.nodes[i];
    // A line end now and then keeps the file readable; SGF ignores it between nodes.
    if (written++ % 12 == 0) text += "\n";
    const std::string_view first = takenBack ? takenBackComment : std::string_view{};
    std::string words;
    switch (node.kind) {
      case NodeKind::Stone:
        text += std::string(";") + SideLetter(node.side) + "[" + SgfPoint(node.cell) + "]";
        Comment(first, {});
        if (i == record.current && !winnerComment.empty()) text += winnerComment;
        return;
      case NodeKind::SideGivenUp:
        words = GivenUpComment(node.side);
        break;
      case NodeKind::Autoplay:
        // From an empty board PB and PW say it all.
        if (stoneBefore) words = autoplayComment;
        break;
      case NodeKind::ComputerFirst:
        if (!inPlay[static_cast<std::size_t>(i)]) words = computerFirstComment;
        break;
      case NodeKind::PlayerResumes:
        words = ResumedComment(node.side);
        break;
    }
    if (!first.empty() || !words.empty()) {
      text += ";";
      Comment(first, words);
    }
  }

  // The nodes after `from`: a branch writes each line in parentheses, the
  // lines taken back marked on their first node.
  void Line(int from) {
    bool stoneBefore = false;
    for (int at = from; at >= 0 && !stoneBefore; at = record.nodes[at].parent) {
      stoneBefore = record.nodes[at].kind == NodeKind::Stone;
    }
    for (;;) {
      const std::vector<int>& next = children[static_cast<std::size_t>(from + 1)];
      if (next.empty()) return;
      // Where the line in play ends, all that follows was taken back: an
      // empty first line keeps it out of the main line.
      const bool lineEnds = from == record.current;
      if (next.size() > 1 || lineEnds) {
        if (lineEnds) text += "(;)";
        for (const int child : next) {
          text += "(";
          const bool beside = !inPlay[static_cast<std::size_t>(child)];
          const std::size_t length = text.size();
          Node(child, beside, stoneBefore);
          // A variation holds a node, if an empty one.
          if (text.find(';', length) == std::string::npos) text += ";";
          Line(child);
          text += ")";
        }
        return;
      }
      const int child = next.front();
      Node(child, false, stoneBefore);
      stoneBefore = stoneBefore || record.nodes[child].kind == NodeKind::Stone;
      from = child;
    }
  }
};

}  // namespace

void BeginRecord(GameRecord& record, std::string_view application, std::string_view player,
                 std::string_view program, std::string_view date) {
  Keep(record.application, application);
  Keep(record.player, player);
  Keep(record.program, program);
  Keep(record.date, date);
  record.nodeCount = 0;
  record.current = -1;
  record.result = RecordedResult::Unfinished;
}

void RecordStone(GameRecord& record, Side side, Cell cell) { Append(record, RecordNode{NodeKind::Stone, side, cell, -1}); }

void RecordSideGivenUp(GameRecord& record, Side givenUp) {
  Append(record, RecordNode{NodeKind::SideGivenUp, givenUp, engine::centreCell, -1});
}

void RecordAutoplayFromHere(GameRecord& record) {
  Append(record, RecordNode{NodeKind::Autoplay, Side::None, engine::centreCell, -1});
}

void RecordComputerFirst(GameRecord& record) {
  Append(record, RecordNode{NodeKind::ComputerFirst, Side::One, engine::centreCell, -1});
}

void RecordTakenBack(GameRecord& record, int stones, Side toMove) {
  int at = record.current;
  for (int passed = 0; at >= 0 && passed < stones; at = record.nodes[at].parent) {
    passed += record.nodes[at].kind == NodeKind::Stone;
  }
  // The notes that led to the lifted stones go back with them.
  while (at >= 0 && record.nodes[at].kind != NodeKind::Stone) at = record.nodes[at].parent;
  record.current = at;
  record.result = RecordedResult::Unfinished;
  for (; at >= 0; at = record.nodes[at].parent) {
    const NodeKind kind = record.nodes[at].kind;
    if (kind == NodeKind::PlayerResumes) return;
    if (kind == NodeKind::Autoplay) {
      Append(record, RecordNode{NodeKind::PlayerResumes, toMove, engine::centreCell, -1});
      return;
    }
  }
}

void RecordResult(GameRecord& record, RecordedResult result) { record.result = result; }

RecordedResult ResultOf(const engine::GameState& state) {
  // On a win, sideToMove names the winner. The win is tested before the draw, so a winning stone
  // that also leaves no open segment still counts as a win.
  if (state.winFound) return state.sideToMove == Side::One ? RecordedResult::SideOneWins : RecordedResult::SideTwoWins;
  if (state.openSegments <= 0) return RecordedResult::Draw;
  return RecordedResult::Unfinished;
}

std::string TodayForRecord() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // Ten characters and the NUL. If the local time cannot be had the text stays empty, and
  // SgfGameTree then leaves out the date.
  char text[11] = "";
  if (localtime_r(&now, &local) != nullptr) std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

std::string SgfPoint(Cell cell) {
  // SGF counts rows from the top and the board from the bottom, so the row is turned over: with a
  // board size of 15, column 3 of row 15 is "ca" and of row 1 "co".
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
  const std::vector<int> line = LineInPlay(record);
  const Credits credits = CreditsOf(record, line);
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
  TreeWriter writer{record, text, WinnerComment(record, credits), {}, {}, 0};
  writer.Prepare(line);
  writer.Line(-1);
  text += ")\n";
  return text;
}

}  // namespace gomoku::record
