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

enum class NodeKind : uint8_t { Stone, SideGivenUp, Autoplay, ComputerFirst, PlayerResumes };

struct RecordNode {
  NodeKind kind;
  engine::Side side;  // the stone's side, the side the player gave up, or resumes with
  engine::Cell cell;  // the stone's cell
  int16_t parent;     // the node before it on its line; -1 for the first
};

// The nodes form a tree: a take back goes back up the line in play, and what
// comes next starts a line beside the taken-back one. Room for every stone,
// at most one side given up before each, and as many again for lines taken
// back; a game that needs more keeps what fits.
inline constexpr int recordNodeLimit = 4 * engine::boardSize * engine::boardSize + 8;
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
  int current;  // the last node of the line in play; -1 before the first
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

// The computer places the first stone, so it plays side 1 and the player side 2.
void RecordComputerFirst(GameRecord& record);

// The player took back the last `stones` stones: the line in play goes back
// before them (and before the notes that led to them), and what is played
// next starts a line beside them. toMove is the side the player moves with
// now, which the player takes over again after autoplay.
void RecordTakenBack(GameRecord& record, int stones, engine::Side toMove);

void RecordResult(GameRecord& record, RecordedResult result);

// The result of a game the engine has just ended, from its state.
RecordedResult ResultOf(const engine::GameState& state);

// Today's date in the local time zone, as DT wants it.
std::string TodayForRecord();

// The game as one SGF game tree, ending in a line end: the line in play as
// the main line, each line taken back as a variation beside it.
std::string SgfGameTree(const GameRecord& record);

// SGF's point: the column from the left and then the row from the top, 'a' to 's'.
std::string SgfPoint(engine::Cell cell);

}  // namespace gomoku::record
