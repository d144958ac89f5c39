// A game as it is played, kept for its record in SGF (FF[4], GM[4]): the
// stones in order, the moments the player gave up a side or handed the game
// to autoplay, the player and the program, and the result. Kept in fixed tables, so that recording allocates nothing
// during play; the text is made when the game is written.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/game_state.h"

namespace gomoku::record {

enum class RecordedResult : uint8_t { Unfinished, SideOneWins, SideTwoWins, Draw };

enum class NodeKind : uint8_t { Stone, SideGivenUp, Autoplay };

struct RecordNode {
  NodeKind kind;
  engine::Side side;  // the stone's side, or the side the player gave up
  engine::Cell cell;  // the stone's cell
};

// Every stone, at most one side given up before each stone, and autoplay,
// which plays to the end of the game.
inline constexpr int recordNodeLimit = 2 * engine::boardSize * engine::boardSize + 1;
inline constexpr int recordTextLimit = 63;

// PB and PW name whoever placed the side's stones, in the order they took
// it over ("Player, then gomoku"), so that a side handed to the program
// never credits the player with its stones or its win.
struct GameRecord {
  char application[recordTextLimit + 1];  // AP: name:version
  char player[recordTextLimit + 1];       // begins with side 1
  char program[recordTextLimit + 1];      // begins with side 2
  char date[11];                          // DT: YYYY-MM-DD, the day the game began
  RecordNode nodes[recordNodeLimit];
  int nodeCount;
  RecordedResult result;
};

// A new game: no stones, no result. Texts longer than the tables are cut.
void BeginRecord(GameRecord& record, std::string_view application, std::string_view player,
                 std::string_view program, std::string_view date);

void RecordStone(GameRecord& record, engine::Side side, engine::Cell cell);

// The player confirmed an occupied cell in the text edition, so the program
// places the next stone for the player's side, given up from then on.
void RecordSideGivenUp(GameRecord& record, engine::Side givenUp);

// The program plays both sides from here to the end of the game.
void RecordAutoplayFromHere(GameRecord& record);

void RecordResult(GameRecord& record, RecordedResult result);

// The result of a game the engine has just ended, from its state.
RecordedResult ResultOf(const engine::GameState& state);

// Today's date in the local time zone, as DT wants it.
std::string TodayForRecord();

// The game as one SGF game tree, ending in a line end.
std::string SgfGameTree(const GameRecord& record);

// SGF's point: the column from the left and then the row from the top, 'a' to 's'.
std::string SgfPoint(engine::Cell cell);

}  // namespace gomoku::record
