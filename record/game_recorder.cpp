/*
 * Keeps one game record for the whole run and passes its SGF text to a sink. The recording calls
 * edit that shared record, and do nothing while no sink is set. One flag keeps a game from going
 * out twice, another tells the sink to replace the tree it got last. StartRecording comes first,
 * as it sets the names each new record copies.
 */
#include "record/game_recorder.h"

#include <string>

#include "cli/version.h"

namespace gomoku::record {

namespace {

RecordSink sink = nullptr;
GameRecord game;
std::string applicationName;
std::string computerName;
// The game in play has gone out (it ended) or holds nothing to hand over.
bool handedOver = true;
// The game in play went out once and was reopened by a take back.
bool replacesLast = false;
bool failed = false;
bool gameBegan = false;

// Looks at all nodes, not just the line in play, so a game whose stones were all taken back still
// counts.
bool HasStone() {
  for (int i = 0; i < game.nodeCount; ++i) {
    if (game.nodes[i].kind == NodeKind::Stone) return true;
  }
  return false;
}

// Needs a sink. The game counts as handed over even if the sink fails, so it is not tried again.
void HandOver() {
  if (!sink(SgfGameTree(game), replacesLast)) failed = true;
  handedOver = true;
  replacesLast = false;
}

void HandOverUnfinished() {
  if (!handedOver && HasStone()) HandOver();
  handedOver = true;
}

void BeginGameRecord() { BeginRecord(game, applicationName, "Player", computerName, TodayForRecord()); }

}  // namespace

void StartRecording(RecordSink recordSink, std::string_view program, std::string_view computer) {
  sink = recordSink;
  applicationName = std::string(program) + ":" + std::string(cli::programVersion);
  computerName = computer;
  BeginGameRecord();
  handedOver = true;
  gameBegan = false;
}

bool Recording() { return sink != nullptr; }

bool AnyGameBegan() { return gameBegan; }

void RecordNewGame(bool computerFirst) {
  if (!Recording()) return;
  // Must come before BeginGameRecord, which empties the record.
  HandOverUnfinished();
  BeginGameRecord();
  handedOver = false;
  replacesLast = false;
  gameBegan = true;
  if (computerFirst) RecordComputerFirst(game);
}

void RecordAutoplay() {
  if (Recording()) RecordAutoplayFromHere(game);
}

void RecordGameStone(engine::Side side, engine::Cell cell) {
  if (Recording()) RecordStone(game, side, cell);
}

void RecordGivenUpSide(engine::Side givenUp) {
  if (Recording()) RecordSideGivenUp(game, givenUp);
}

void RecordGameEnd(RecordedResult result) {
  if (!Recording() || handedOver) return;
  RecordResult(game, result);
  HandOver();
}

// A game won and handed over, then taken back by 2 stones, is open again with replacesLast set:
// its next ending replaces the first tree. In a game still open both flags stay as they are.
void RecordTakeBack(int stones, engine::Side toMove) {
  if (!Recording()) return;
  RecordTakenBack(game, stones, toMove);
  if (handedOver) {
    handedOver = false;
    replacesLast = true;
  }
}

std::string GameInPlay() { return Recording() && !handedOver && HasStone() ? SgfGameTree(game) : std::string(); }

void StopRecording() {
  if (!Recording()) return;
  // Still needs the sink, so it is cleared only afterwards.
  HandOverUnfinished();
  sink = nullptr;
}

bool RecordingFailed() { return failed; }

std::vector<std::string>& GameTreesInMemory() {
  static std::vector<std::string> kept;
  return kept;
}

bool KeepGameTreeInMemory(std::string_view gameTree, bool replacing) {
  std::vector<std::string>& kept = GameTreesInMemory();
  if (replacing && !kept.empty()) kept.pop_back();
  kept.emplace_back(gameTree);
  return true;
}

}  // namespace gomoku::record
