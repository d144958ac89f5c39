// Games recorded as they are played, written as SGF, read back by a reader
// of their own and played again through the engine: the same board and the
// same result.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/game_flow.h"
#include "engine/random_source.h"
#include "engine/take_back.h"
#include "record/game_record.h"
#include "record/game_recorder.h"
#include "record/record_file.h"
#include "sgf_reader.h"

using namespace gomoku::engine;
using namespace gomoku::record;

namespace {

// One played game kept until its record is read back: the engine's final state is the board the
// replay must reproduce, and the result is what the RE property must say.
struct PlayedGame {
  GameState state;
  RecordedResult result;
};

// A game as the text edition plays it: the player's stones at random, now
// and then on a taken cell (the program then plays the player's side), some
// games handed to autoplay from the start or after some stones, some left
// unfinished.
PlayedGame PlayRecorded(GameRecord& record, SplitMixRandom& random, int game) {
  PlayedGame played{CreateGameState(textEditionRules), RecordedResult::Unfinished};
  GameState& state = played.state;
  StartGame(state, 4);
  BeginRecord(record, "gomoku-text:3.0.0", "Player", "gomoku-text", "2026-12-25");
  // Game 5 goes to autoplay before its first stone, game 7 after 6 stones, and game 6 gets -1,
  // which stands for never.
  const int autoplayAt = game % 5 == 0 ? 0 : game % 5 == 2 ? 6 : -1;  // stones before autoplay
  // The board has 19 x 19 = 361 cells, so a limit of 400 never cuts a game short. Games 3, 10, 17
  // and so on stop at 10. The limit is checked between rounds, so a round begun at 9 stones can
  // leave 11.
  const int stoneLimit = game % 7 == 3 ? 10 : 400;                     // some are left unfinished
  int stones = 0;
  bool autoplay = false;
  while (!IsGameOver(state) && stones < stoneLimit) {
    // A round can add two stones and step from 5 to 7, so the test is for at least autoplayAt and
    // not for equality. The check against 0 keeps -1 from matching at once.
    if (!autoplay && stones >= autoplayAt && autoplayAt >= 0) {
      RecordAutoplayFromHere(record);
      autoplay = true;
    }
    // About half the rounds before autoplay start with a random stone. In the others the program
    // moves straight away, so a round adds one stone or two and the random stones fall to both
    // sides.
    if (!autoplay && NextBelow(random, 2) == 0) {
      // The braces fix the order of the two draws, column before row, so a seed gives the same
      // games whatever the compiler.
      const Cell cell{static_cast<int16_t>(1 + NextBelow(random, boardSize)),
                      static_cast<int16_t>(1 + NextBelow(random, boardSize))};
      // Nothing is placed on a taken cell. Control falls through to ProgramTurn below, which then
      // moves for the same side.
      if (OwnerOf(state, cell) != Side::None) {
        RecordSideGivenUp(record, state.sideToMove);
      } else {
        // The stone is recorded before it is placed, while sideToMove still names the side that
        // places it.
        RecordStone(record, state.sideToMove, cell);
        PlaceStone(state, cell.column, cell.row);
        ++stones;
        // The program must not be asked for a move in a game this stone has just ended.
        if (IsGameOver(state)) break;
      }
    }
    // Saved before ProgramTurn, which places the stone itself and so may change sideToMove.
    const Side mover = state.sideToMove;
    const ProgramMove move = ProgramTurn(state, random);
    // A draw leaves before RecordStone, so no cell is recorded for this turn.
    if (move.result == TurnResult::Draw) break;
    RecordStone(record, mover, move.cell);
    ++stones;
  }
  // For a game stopped by the stone limit this is Unfinished, and the record then carries no RE.
  played.result = ResultOf(state);
  RecordResult(record, played.result);
  return played;
}

// Spells a result the way Replay does, so that the strings compare directly. Unfinished is the
// empty string, which is also what Replay holds for a record without RE.
const char* ResultText(RecordedResult result) {
  switch (result) {
    case RecordedResult::SideOneWins: return "B+";
    case RecordedResult::SideTwoWins: return "W+";
    case RecordedResult::Draw: return "0";
    case RecordedResult::Unfinished: return "";
  }
  return "?";
}

// Its content lasts from one test to the next, so each test that uses it starts with BeginRecord.
GameRecord record;  // large: one for all tests

}  // namespace

TEST(GameRecord, EveryRecordedGamePlaysBackToTheSameBoardAndResult) {
  // A fixed seed gives the same 60 games on each run, so the counts checked below cannot pass one
  // time and fail another.
  SplitMixRandom random = SeededSplitMix(2026);
  std::string collection;
  std::vector<PlayedGame> played;
  int givenUp = 0;
  int autoplay = 0;
  for (int game = 0; game < 60; ++game) {
    played.push_back(PlayRecorded(record, random, game));
    for (int i = 0; i < record.nodeCount; ++i) {
      givenUp += record.nodes[i].kind == NodeKind::SideGivenUp;
      // Autoplay from the start is the first thing recorded, at index 0. Leaving that index out
      // counts just the games handed over after some stones.
      autoplay += record.nodes[i].kind == NodeKind::Autoplay && i > 0;
    }
    // All games go into one text, so the reader also has to find where each tree ends. The order
    // is kept: tree g belongs to played[g].
    collection += SgfGameTree(record);
  }
  // Without these two counts the test could pass on games that never exercised a given-up side or
  // a late autoplay.
  ASSERT_GT(givenUp, 0);
  ASSERT_GT(autoplay, 0) << "no game handed to autoplay after its first stones";

  std::string error;
  const std::vector<SgfGame> games = ReadSgf(collection, error);
  ASSERT_EQ(error, "");
  ASSERT_EQ(games.size(), played.size());
  int unfinished = 0;
  for (std::size_t g = 0; g < games.size(); ++g) {
    const Replay replay = ReplayGame(games[g]);
    ASSERT_EQ(replay.error, "") << "game " << g;
    // Two links make the chain: the result written equals the one played, and the result the
    // engine reaches on replay equals the one written.
    EXPECT_EQ(replay.recordedResult, ResultText(played[g].result)) << "game " << g;
    EXPECT_EQ(replay.replayedResult, replay.recordedResult) << "game " << g;
    unfinished += replay.recordedResult.empty();
    // Cells count from 1, with the column as the first index.
    for (int c = 1; c <= boardSize; ++c) {
      for (int r = 1; r <= boardSize; ++r) {
        ASSERT_EQ(replay.state.board[c][r], played[g].state.board[c][r]) << "game " << g << " cell " << c << "," << r;
      }
    }
  }
  EXPECT_GT(unfinished, 0);
}

TEST(GameRecord, PointsAreTheColumnFromTheLeftAndTheRowFromTheTop) {
  // The first letter is the column counted from a, the second is 19 minus the row counted from a.
  // For {12, 4} that gives l and, 15 letters after a, p. The centre {10, 10} is jj even with the
  // rows upside down, so the off-centre cells are the ones that prove the direction.
  const struct {
    Cell cell;
    const char* point;
  } cases[] = {{{1, 19}, "aa"}, {{19, 19}, "sa"}, {{1, 1}, "as"}, {{19, 1}, "ss"}, {{10, 10}, "jj"}, {{3, 17}, "cc"},
               {{12, 4}, "lp"}};
  for (const auto& c : cases) EXPECT_EQ(SgfPoint(c.cell), c.point) << c.cell.column << "," << c.cell.row;
}

TEST(GameRecord, TheRootCarriesTheGameInfoAndRecordsWhoGaveUpASide) {
  BeginRecord(record, "gomoku-text:3.0.0", "Pla]yer \\ one", "gomoku-text", "2026-12-25");
  RecordStone(record, Side::One, Cell{10, 10});
  RecordStone(record, Side::Two, Cell{9, 9});
  RecordSideGivenUp(record, Side::One);
  RecordStone(record, Side::One, Cell{11, 11});
  const std::string text = SgfGameTree(record);
  // rfind with position 0 matches at the very start or not at all, so a result of 0 means the text
  // begins with this. PB already names both players although side one was given up after its first
  // stone: the names follow from the whole record, not from BeginRecord alone.
  EXPECT_EQ(text.rfind("(;FF[4]GM[4]SZ[19]CA[UTF-8]AP[gomoku-text:3.0.0]DT[2026-12-25]"
                       "PB[Pla\\]yer \\\\ one, then gomoku-text]PW[gomoku-text]\n;B[jj];W[ik];C[",
                       0),
            0u)
      << text;
  EXPECT_EQ(text.find("RE["), std::string::npos) << "an unfinished game has no result";
  // The tail is 8 characters long, newline included. Cell {11, 11} is ki: k is the 11th letter,
  // and i lies 19 - 11 = 8 letters after a.
  EXPECT_EQ(text.substr(text.size() - 8), ";B[ki])\n");

  std::string error;
  const std::vector<SgfGame> games = ReadSgf(text, error);
  ASSERT_EQ(games.size(), 1u) << error;
  EXPECT_EQ(games[0].nodes[0].properties.at("PB")[0], "Pla]yer \\ one, then gomoku-text");
  // Node 0 is the root and nodes 1 and 2 are the two stones, so the hand-over has node 3 to
  // itself.
  const std::string& comment = games[0].nodes[3].properties.at("C")[0];
  EXPECT_NE(comment.find("player's side, B, and from here on the player plays W"), std::string::npos) << comment;

  for (const auto& [result, value] : {std::pair{RecordedResult::SideOneWins, "RE[B+]"},
                                      {RecordedResult::SideTwoWins, "RE[W+]"}, {RecordedResult::Draw, "RE[0]"}}) {
    // The same record is written again after each call, so a result set later has to take effect
    // on a record that already had one.
    RecordResult(record, result);
    EXPECT_NE(SgfGameTree(record).find(value), std::string::npos) << value;
  }
}

TEST(GameRecord, ApEscapesAColonInTheNameOrVersionButNotTheOneBetweenThem) {
  // The last colon separates name from version and stays bare; in go:moku:3.0.0 just the first is
  // escaped. Brackets and backslashes are escaped wherever they stand, so the third name ends in a
  // doubled backslash followed by the bare separator.
  const struct {
    const char* application;
    const char* property;
  } cases[] = {
      {"gomoku-text:3.0.0", "AP[gomoku-text:3.0.0]"},
      {"go:moku:3.0.0", "AP[go\\:moku:3.0.0]"},
      {"odd]name\\:3.0", "AP[odd\\]name\\\\:3.0]"},
      {"no-version", "AP[no-version]"},
  };
  for (const auto& c : cases) {
    // With an empty date no DT is written, which is why PB is expected directly after AP below.
    BeginRecord(record, c.application, "Player", "gomoku", "");
    const std::string text = SgfGameTree(record);
    EXPECT_NE(text.find(std::string(c.property) + "PB["), std::string::npos) << c.application << ": " << text;
    std::string error;
    const std::vector<SgfGame> games = ReadSgf(text, error);
    ASSERT_EQ(games.size(), 1u) << error;
    EXPECT_EQ(games[0].nodes[0].properties.at("AP")[0], c.application);
  }
}

TEST(GameRecord, PbAndPwNameWhoPlacedEachSidesStonesAndAHandedOverWinSaysWhoPlacedTheFive) {
  // The play: B and W a stone of that side, b and w that side given up, a
  // autoplay from here.
  const struct {
    const char* play;
    RecordedResult result;
    const char* sideOne;
    const char* sideTwo;
    std::vector<std::string> comments;  // the start of each, in order
  } cases[] = {
      {"BWB", RecordedResult::SideOneWins, "Player", "gomoku", {}},
      {"aBWB", RecordedResult::SideTwoWins, "gomoku", "gomoku", {}},
      {"BWaBWB", RecordedResult::SideOneWins, "Player, then gomoku", "gomoku",
       {"The player handed the game to autoplay", "Five in a row, the last stone placed by gomoku for B."}},
      {"BWaBW", RecordedResult::SideTwoWins, "Player, then gomoku", "gomoku",
       {"The player handed the game to autoplay"}},
      {"Ba", RecordedResult::Unfinished, "Player", "gomoku", {"The player handed the game to autoplay"}},
      {"BWbBW", RecordedResult::SideTwoWins, "Player, then gomoku", "gomoku, then Player",
       {"The player confirmed an occupied cell", "Five in a row, the last stone placed by Player for W."}},
      {"BWbBWwBW", RecordedResult::Draw, "Player, then gomoku, then Player", "gomoku, then Player, then gomoku",
       {"The player confirmed an occupied cell", "The player confirmed an occupied cell"}},
      // Autoplay takes both sides, also the one the player had taken over.
      {"BWbBWaBW", RecordedResult::SideTwoWins, "Player, then gomoku", "gomoku, then Player, then gomoku",
       {"The player confirmed an occupied cell", "The player handed the game to autoplay",
        "Five in a row, the last stone placed by gomoku for W."}},
  };
  for (const auto& c : cases) {
    BeginRecord(record, "gomoku:3.0.0", "Player", "gomoku", "2026-12-25");
    // One column per stone, whichever side it is for, keeps the cells distinct.
    int16_t column = 1;
    for (const char* step = c.play; *step != '\0'; ++step) {
      switch (*step) {
        case 'B': RecordStone(record, Side::One, Cell{column++, 1}); break;
        case 'W': RecordStone(record, Side::Two, Cell{column++, 2}); break;
        case 'b': RecordSideGivenUp(record, Side::One); break;
        case 'w': RecordSideGivenUp(record, Side::Two); break;
        case 'a': RecordAutoplayFromHere(record); break;
      }
    }
    // The result is taken as given: these plays are too short to hold a five. The text is
    // therefore read with ReadSgf but not replayed, since a replay would reach another result.
    RecordResult(record, c.result);
    std::string error;
    const std::vector<SgfGame> games = ReadSgf(SgfGameTree(record), error);
    ASSERT_EQ(games.size(), 1u) << c.play << ": " << error;
    const SgfNode& root = games[0].nodes[0];
    EXPECT_EQ(root.properties.at("PB")[0], c.sideOne) << c.play;
    EXPECT_EQ(root.properties.at("PW")[0], c.sideTwo) << c.play;
    std::vector<std::string> comments;
    for (const SgfNode& node : games[0].nodes) {
      // Most nodes carry no comment, and at() would throw for them.
      if (const auto found = node.properties.find("C"); found != node.properties.end()) comments.push_back(found->second[0]);
    }
    // Comparing the counts first catches a comment too many and keeps the index below within both
    // lists.
    ASSERT_EQ(comments.size(), c.comments.size()) << c.play;
    for (std::size_t i = 0; i < comments.size(); ++i) EXPECT_EQ(comments[i].rfind(c.comments[i], 0), 0u) << c.play << ": " << comments[i];
  }
}

TEST(GameRecord, TheFileIsAppendedToAndEachGameIsThereWhenItEnds) {
  // An array and not a pointer to a literal, because mkstemp writes the chosen name over the X
  // characters.
  char path[] = "/tmp/game_record_testXXXXXX";
  const int descriptor = mkstemp(path);
  ASSERT_GE(descriptor, 0);
  // Nine bytes, newline included, stand for a game from an earlier run, which has to survive all
  // that follows.
  ASSERT_EQ(write(descriptor, "(;GM[4])\n", 9), 9);
  close(descriptor);

  RecordFile file{};
  ASSERT_EQ(OpenRecordFile(file, path), 0);
  EXPECT_FALSE(file.created) << "the file was there";
  BeginRecord(record, "gomoku:3.0.0", "Player", "gomoku", "2026-12-25");
  RecordStone(record, Side::One, Cell{10, 10});
  ASSERT_TRUE(AppendGame(file, record));
  // Flushed: another reader sees the game while the file is still open.
  std::ifstream reading(path);
  std::stringstream contents;
  contents << reading.rdbuf();
  EXPECT_EQ(contents.str(), "(;GM[4])\n" + SgfGameTree(record));
  CloseRecordFile(file);
  EXPECT_FALSE(file.failed);

  // A game reopened by a take back goes out again in its place.
  ASSERT_EQ(OpenRecordFile(file, path), 0);
  ASSERT_TRUE(AppendGameTree(file, "(;FF[4]GM[4];B[jj])\n"));
  // Just the tree appended last is replaced. The two before it, one of them written before the
  // file was reopened, must stay as they are.
  ASSERT_TRUE(ReplaceLastGameTree(file, "(;FF[4]GM[4];B[jj];W[ii])\n"));
  CloseRecordFile(file);
  std::ifstream replaced(path);
  std::stringstream after;
  after << replaced.rdbuf();
  EXPECT_EQ(after.str(), "(;GM[4])\n" + SgfGameTree(record) + "(;FF[4]GM[4];B[jj];W[ii])\n");
  std::remove(path);
  ASSERT_EQ(OpenRecordFile(file, path), 0);
  EXPECT_TRUE(file.created) << "the file was not there";
  CloseRecordFile(file);
  std::remove(path);

  // A failed open leaves file.file null, the state in which the next call has nothing to write to.
  EXPECT_NE(OpenRecordFile(file, "/nonexistent-folder/games.sgf"), 0);
  EXPECT_EQ(file.file, nullptr);
  EXPECT_TRUE(AppendGame(file, record)) << "without a file nothing is written and nothing fails";
}

TEST(GameRecord, LinesTakenBackAreVariationsBesideTheGameAsFinallyPlayed) {
  const struct {
    const char* what;
    bool computerFirst;
    int autoplayAt;  // stones before autoplay, -1 for none
  } cases[] = {{"the player first", false, -1}, {"the computer first", true, -1}, {"after autoplay", false, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SplitMixRandom random = SeededSplitMix(7);
    GameState state = CreateGameState(textEditionRules);
    StartGame(state, 4);
    PlayedStones played{};
    BeginRecord(record, "gomoku-text:3.0.0", "Player", "gomoku-text", "2026-12-25");
    if (c.computerFirst) RecordComputerFirst(record);
    int takeBacks = 0;
    for (int turn = 0; !IsGameOver(state); ++turn) {
      // Turns count take backs as well as stones: turns 0 to 3 place four stones, turn 4 takes
      // back, turn 5 places one, and turn 6 hands over.
      if (turn == c.autoplayAt) RecordAutoplayFromHere(record);
      // Every fifth turn, while the game is young, takes a move back.
      if (turn % 5 == 4 && turn < 40 && played.count > 0) {
        const TakenBack taken = TakeBackMove(state, played);
        // Called after TakeBackMove, because it needs the number of stones actually taken and the
        // side whose turn it is once they are gone.
        RecordTakenBack(record, taken.count, state.sideToMove);
        ++takeBacks;
        // The take back uses up its turn. The loop still counts it, so the next turn places a
        // stone.
        continue;
      }
      // Worked out from the stones on the board, since a take back shifts the turn number against
      // them. With 2 stones down the player moves if the player began, and the computer if it did.
      const PlacedBy by = (played.count % 2 == 0) != c.computerFirst ? PlacedBy::Player : PlacedBy::Computer;
      const Side side = state.sideToMove;
      // Read before the stone is placed, as NotePlayedStone wants the flags from before it, to go
      // with the state after it.
      const WinFlags before = WinFlagsOf(state);
      const Cell cell = ChooseMove(state, random);
      PlaceStone(state, cell.column, cell.row);
      NotePlayedStone(played, state, cell, before, by);
      RecordStone(record, side, cell);
    }
    RecordResult(record, ResultOf(state));
    const std::string text = SgfGameTree(record);
    std::string error;
    const std::vector<SgfGame> games = ReadSgf(text, error);
    ASSERT_EQ(games.size(), 1u) << error;
    const Replay replay = ReplayGame(games[0]);
    ASSERT_EQ(replay.error, "") << text;
    // Compares the whole array, including what lies outside cells 1 to 19.
    EXPECT_EQ(std::memcmp(replay.state.board, state.board, sizeof state.board), 0) << text;
    EXPECT_EQ(replay.replayedResult, replay.recordedResult);
    std::size_t variations = 0;
    // One comment is expected per take back, however many stones it removed. Searching on from at
    // + 1 keeps the same match from being found twice.
    for (std::size_t at = text.find("C[The player took this back."); at != std::string::npos;
         at = text.find("C[The player took this back.", at + 1)) {
      ++variations;
    }
    EXPECT_EQ(variations, static_cast<std::size_t>(takeBacks)) << text;
    const std::string credits = c.computerFirst ? "PB[gomoku-text]PW[Player]" : "PB[Player]PW[gomoku-text]";
    if (c.autoplayAt < 0) {
      EXPECT_NE(text.find(credits), std::string::npos) << text;
    } else {
      // Autoplay's stones taken back hand the game to the player again.
      EXPECT_NE(text.find("C[The player took a move back: from here on"), std::string::npos) << text;
    }
  }
}

TEST(SgfReader, RefusesWhatIsNotSgfAndRecordsThatBreakTheRules) {
  // The first three texts fail in the reader, the others parse and fail in the replay. In B[jt]
  // the t would be a 20th row. In the last, B completes aa to ae with the ninth stone, so W's
  // tenth comes too late.
  const struct {
    const char* text;
    const char* problem;  // in the reader's error or the replay's
  } cases[] = {
      {"", "no game tree"},
      {"(;FF[4]GM[4]SZ[19]", "without its )"},
      {"(;FF[4]GM[4]SZ[19]C[open", "without its ]"},
      {"(;FF[4]GM[1]SZ[19])", "GM[4]"},
      {"(;FF[4]GM[4]SZ[15])", "SZ[19]"},
      {"(;FF[4]GM[4]SZ[19];W[jj])", "not the side to move"},
      {"(;FF[4]GM[4]SZ[19];B[jj];W[jj])", "the cell is taken"},
      {"(;FF[4]GM[4]SZ[19];B[jt])", "not a point"},
      {"(;FF[4]GM[4]SZ[19];B[aa];W[ba];B[ab];W[bb];B[ac];W[bc];B[ad];W[bd];B[ae];W[be])", "after the game was won"},
  };
  for (const auto& c : cases) {
    std::string error;
    const std::vector<SgfGame> games = ReadSgf(c.text, error);
    const std::string problem = games.empty() ? error : ReplayGame(games[0]).error;
    EXPECT_NE(problem.find(c.problem), std::string::npos) << c.text << ": " << problem;
  }
}


TEST(GameRecorder, HandsOverEachGameAtItsEndAndAnUnfinishedOneAtTheNextOrTheStop) {
  RecordNewGame();  // nothing happens before recording starts
  RecordGameStone(Side::One, Cell{10, 10});
  RecordGameEnd(RecordedResult::SideOneWins);
  EXPECT_FALSE(Recording());

  // The list is shared by the tests, so trees left from an earlier one would upset the counts.
  GameTreesInMemory().clear();
  StartRecording(&KeepGameTreeInMemory, "gomoku", "gomoku level 2");
  // A reference, so it shows each later hand-over without being fetched again.
  const std::vector<std::string>& handedOver = GameTreesInMemory();
  EXPECT_FALSE(AnyGameBegan());
  RecordNewGame();
  EXPECT_TRUE(AnyGameBegan());
  RecordGameStone(Side::One, Cell{10, 10});
  RecordGameEnd(RecordedResult::Draw);
  RecordGameEnd(RecordedResult::Draw);  // a game goes out once
  EXPECT_EQ(GameInPlay(), "") << "handed over at its end";
  RecordNewGame();                      // a game without stones is no game
  RecordNewGame();
  RecordAutoplay();
  RecordGameStone(Side::One, Cell{10, 10});
  RecordGameStone(Side::Two, Cell{9, 9});
  // Copied before RecordNewGame hands the game over, to show below that the page is offered the
  // same text.
  const std::string autoplayInPlay = GameInPlay();  // what the page offers before it starts again
  RecordNewGame();  // left unfinished
  EXPECT_EQ(GameInPlay(), "") << "no stone yet";
  RecordGameStone(Side::One, Cell{1, 1});
  const std::string inPlay = GameInPlay();
  // Stopping hands over the game with the stone at {1, 1}. The game played after it must leave no
  // trace.
  StopRecording();
  EXPECT_EQ(GameInPlay(), "");
  RecordNewGame();
  RecordGameStone(Side::One, Cell{2, 2});
  RecordGameEnd(RecordedResult::SideOneWins);

  // The three are the draw, the autoplay game ended by the next RecordNewGame, and the one ended
  // by StopRecording. The game without stones is not among them.
  ASSERT_EQ(handedOver.size(), 3u);
  // AP names the program, PB and PW the computer by its player's name.
  EXPECT_NE(handedOver[0].find("AP[gomoku:"), std::string::npos) << handedOver[0];
  EXPECT_NE(handedOver[0].find("PB[Player]PW[gomoku level 2]RE[0]\n;B[jj])"), std::string::npos) << handedOver[0];
  EXPECT_NE(handedOver[1].find("PB[gomoku level 2]PW[gomoku level 2]\n;B[jj];W[ik])"), std::string::npos)
      << handedOver[1];
  EXPECT_NE(handedOver[2].find("PB[Player]PW[gomoku level 2]\n;B[as])"), std::string::npos) << handedOver[2];
  EXPECT_EQ(autoplayInPlay, handedOver[1]);
  EXPECT_EQ(inPlay, handedOver[2]);
  EXPECT_FALSE(RecordingFailed());
}

TEST(GameRecorder, AGameReopenedByATakeBackGoesOutAgainInItsPlace) {
  GameTreesInMemory().clear();
  StartRecording(&KeepGameTreeInMemory, "gomoku", "gomoku");
  const std::vector<std::string>& handedOver = GameTreesInMemory();
  RecordNewGame();
  RecordGameStone(Side::One, Cell{10, 10});
  RecordGameEnd(RecordedResult::SideOneWins);
  ASSERT_EQ(handedOver.size(), 1u);
  RecordTakeBack(1, Side::One);
  EXPECT_EQ(handedOver.size(), 1u) << "open again, not yet out again";
  RecordGameStone(Side::One, Cell{9, 9});
  RecordGameEnd(RecordedResult::SideOneWins);
  // Still one tree: the second hand-over replaced the first.
  ASSERT_EQ(handedOver.size(), 1u);
  // The line as finally played comes first and the stone taken back follows as its sibling. The
  // last two brackets close the variation and the game.
  EXPECT_NE(handedOver[0].find(";B[ik])(;B[jj]C[The player took this back.]))"), std::string::npos) << handedOver[0];
  // Everything taken back: the main line is empty, the lines beside it.
  RecordTakeBack(1, Side::One);
  // No stone is left on the main line, yet the game has already gone out once, so its tree is
  // replaced and not dropped.
  RecordGameEnd(RecordedResult::Unfinished);
  RecordNewGame();
  ASSERT_EQ(handedOver.size(), 1u);
  std::string error;
  const std::vector<SgfGame> games = ReadSgf(handedOver[0], error);
  ASSERT_EQ(games.size(), 1u) << error;
  EXPECT_EQ(games[0].nodes.size(), 2u) << "the root and an empty node: " << handedOver[0];
  EXPECT_EQ(ReplayGame(games[0]).error, "");
  // The next game goes out beside it, as any game does.
  RecordNewGame();
  RecordGameStone(Side::One, Cell{10, 10});
  RecordGameEnd(RecordedResult::SideOneWins);
  // A new game is added to the list. Replacing is for a reopened game alone.
  EXPECT_EQ(handedOver.size(), 2u);
  // The recorder's state is shared by the whole program, so it is switched off again for whatever
  // test runs next.
  StopRecording();
}
