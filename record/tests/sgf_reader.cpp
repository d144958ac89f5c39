/*
 * Parses SGF by recursive descent and plays a parsed game back through the engine. ReadSgf runs a
 * Reader whose methods share one offset and one error text, and a failure anywhere empties the
 * list of games. ReplayGame takes one parsed game, checks its root and places the stones in node
 * order, stopping at the first that breaks a rule.
 */
#include "sgf_reader.h"

#include <cctype>

namespace gomoku::record {

using namespace gomoku::engine;

namespace {

struct Reader {
  std::string_view text;
  std::size_t at = 0;
  std::string error;

  void SkipBlanks() {
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  }
  // Skips blanks even when the answer is false, but leaves c itself unread; Tree, Node and Value
  // step over it first.
  bool Peek(char c) {
    SkipBlanks();
    return at < text.size() && text[at] == c;
  }
  bool Fail(const std::string& why) {
    // Keeps the first error, the one nearest the cause, and returns false so that callers can pass
    // the failure up.
    if (error.empty()) error = why + " at offset " + std::to_string(at);
    return false;
  }

  bool Value(std::string& value) {
    ++at;  // '['
    while (at < text.size() && text[at] != ']') {
      // The backslash is dropped and the next character taken as it is, so an escaped ] does not
      // end the value.
      if (text[at] == '\\' && at + 1 < text.size()) ++at;
      value += text[at++];
    }
    if (at >= text.size()) return Fail("a value without its ]");
    ++at;
    return true;
  }

  bool Node(SgfNode& node) {
    ++at;  // ';'
    while (true) {
      SkipBlanks();
      // Anything but a capital ends the node; Tree decides whether it may stand there.
      if (at >= text.size() || !std::isupper(static_cast<unsigned char>(text[at]))) return true;
      std::string name;
      while (at < text.size() && std::isupper(static_cast<unsigned char>(text[at]))) name += text[at++];
      if (!Peek('[')) return Fail("property " + name + " without a value");
      // A name repeated in one node adds to the same list, and Single then finds more than one
      // value and returns null.
      std::vector<std::string>& values = node.properties[name];
      while (Peek('[')) {
        values.emplace_back();
        if (!Value(values.back())) return false;
      }
    }
  }

  // GameTree: "(" Node+ GameTree* ")"; only the first variation is kept.
  bool Tree(SgfGame* game) {
    ++at;  // '('
    if (!Peek(';')) return Fail("a game tree without a node");
    while (Peek(';')) {
      SgfNode node;
      if (!Node(node)) return false;
      if (game != nullptr) game->nodes.push_back(std::move(node));
    }
    bool first = true;
    while (Peek('(')) {
      // The first subtree continues the main line. Later ones get null: they are parsed for
      // errors, but their nodes are dropped.
      if (!Tree(first ? game : nullptr)) return false;
      first = false;
    }
    if (!Peek(')')) return Fail("a game tree without its )");
    ++at;
    return true;
  }
};

// The pointer leads into the node and is good only while that node lives unchanged.
const std::string* Single(const SgfNode& node, const std::string& name) {
  const auto found = node.properties.find(name);
  return found != node.properties.end() && found->second.size() == 1 ? &found->second[0] : nullptr;
}

}  // namespace

std::vector<SgfGame> ReadSgf(std::string_view text, std::string& error) {
  Reader reader;
  reader.text = text;
  std::vector<SgfGame> games;
  while (reader.Peek('(')) {
    games.emplace_back();
    if (!reader.Tree(&games.back())) break;
  }
  reader.SkipBlanks();
  // Covers a text that parsed well but has something other than a game tree at the end.
  if (reader.error.empty() && reader.at != text.size()) reader.Fail("text after the last game tree");
  if (reader.error.empty() && games.empty()) reader.Fail("no game tree");
  error = reader.error;
  if (!error.empty()) games.clear();
  return games;
}

Replay ReplayGame(const SgfGame& game) {
  Replay replay{"", CreateGameState(textEditionRules), "", ""};
  StartGame(replay.state, 0);
  if (game.nodes.empty()) {
    replay.error = "no root node";
    return replay;
  }
  const SgfNode& root = game.nodes.front();
  for (const auto& [name, value] : {std::pair{"FF", "4"}, {"GM", "4"}, {"SZ", "19"}}) {
    const std::string* found = Single(root, name);
    if (found == nullptr || *found != value) {
      replay.error = std::string("the root has no ") + name + "[" + value + "]";
      return replay;
    }
  }
  if (const std::string* result = Single(root, "RE")) replay.recordedResult = *result;
  for (std::size_t i = 0; i < game.nodes.size(); ++i) {
    for (const auto& [name, side] : {std::pair{"B", Side::One}, {"W", Side::Two}}) {
      const std::string* point = Single(game.nodes[i], name);
      // Nodes without a stone, such as a comment on a given-up side, are passed over.
      if (point == nullptr) continue;
      const std::string where = "node " + std::to_string(i) + " " + name + "[" + *point + "]";
      if (point->size() != 2 || (*point)[0] < 'a' || (*point)[0] > 's' || (*point)[1] < 'a' || (*point)[1] > 's') {
        replay.error = where + ": not a point of the board";
        return replay;
      }
      // Turns the row round again: "lp" gives column 12 and row 19 - 15 = 4.
      const Cell cell{static_cast<int16_t>((*point)[0] - 'a' + 1), static_cast<int16_t>(boardSize - ((*point)[1] - 'a'))};
      // Must come before the turn check: after a win the winner is still the side to move, so a
      // stone by the loser would be reported as out of turn.
      if (IsGameOver(replay.state) && replay.state.winFound) {
        replay.error = where + ": a stone after the game was won";
        return replay;
      }
      if (replay.state.sideToMove != side) {
        replay.error = where + ": not the side to move";
        return replay;
      }
      if (OwnerOf(replay.state, cell) != Side::None) {
        replay.error = where + ": the cell is taken";
        return replay;
      }
      PlaceStone(replay.state, cell.column, cell.row);
    }
  }
  if (replay.state.winFound) {
    // The winning stone does not pass the turn on, so the side to move is the winner.
    replay.replayedResult = replay.state.sideToMove == Side::One ? "B+" : "W+";
  } else if (replay.state.openSegments <= 0) {
    replay.replayedResult = "0";
  }
  return replay;
}

}  // namespace gomoku::record
