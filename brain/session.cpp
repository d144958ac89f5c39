#include "brain/session.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "cli/one_line_text.h"
#include "cli/version.h"
#include "sized_board.h"

namespace gomoku::brain {

namespace {

struct PlayedSize {
  int size;
  std::unique_ptr<SizedGame> (*create)(std::size_t tableBytes);
};

constexpr PlayedSize playedSizeList[] = {
    {15, &board15::CreateSizedGame}, {19, &board19::CreateSizedGame}, {20, &board20::CreateSizedGame}};

// Longest piece of a manager's line quoted back in a message.
constexpr std::size_t quotedLimit = 40;

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// The result is a view into the caller's text, not a copy; text of blanks alone comes back empty.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Only word is folded to capitals, so upper must be given in capitals already: "turn" matches
// "TURN", but nothing would match "Turn".
bool SameWord(std::string_view word, std::string_view upper) {
  if (word.size() != upper.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (Upper(word[i]) != upper[i]) return false;
  }
  return true;
}

// Text of the manager's line fit to stand in one answer line: printable
// ASCII only, cut short.
std::string Quoted(std::string_view text) {
  std::string quoted = cli::OneLineText(text.substr(0, quotedLimit), cli::BeyondAscii::Replaced);
  if (text.size() > quotedLimit) quoted += "...";
  return quoted;
}

void Say(std::string& answer, std::string_view line) {
  answer += line;
  answer += "\r\n";
}

void SayError(std::string& answer, std::string_view message) {
  answer += "ERROR ";
  Say(answer, message);
}

// Whole numbers separated by commas, each with optional blanks around it;
// false unless there are exactly count of them.
template <std::size_t count>
bool ParseNumbers(std::string_view text, std::array<int, count>& numbers) {
  for (std::size_t i = 0; i < count; ++i) {
    // The last field takes all the remaining text, so a surplus number is caught below: for two
    // numbers, "7,8,9" leaves "8,9", where from_chars stops at the comma and the end check fails.
    const std::size_t comma = i + 1 < count ? text.find(',') : text.size();
    if (comma == std::string_view::npos) return false;
    const std::string_view field = Trim(text.substr(0, comma));
    if (field.empty()) return false;
    // A minus sign is accepted, so "-1" parses and is left for the board to refuse; a value too
    // big for int sets error.
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), numbers[i]);
    if (error != std::errc{} || end != field.data() + field.size()) return false;
    // After the last field there is no comma to skip, and removing one character more than the
    // view holds would be undefined.
    text.remove_prefix(comma == text.size() ? comma : comma + 1);
  }
  return true;
}

std::string PointText(Point point) { return std::to_string(point.x) + "," + std::to_string(point.y); }

// What the brain may need beyond its resident size when a game is made:
// the search's stack and what the heap grows by while it plays.
constexpr int64_t growth_bytes = 2 << 20;
// Its resident size taken for granted where /proc cannot say.
constexpr int64_t assumedFixed_bytes = 24 << 20;

int64_t FixedBytes(const Session& session) {
  return session.fixedBytes > 0 ? session.fixedBytes : assumedFixed_bytes;
}

// Level 0 searches nothing and needs no table.
std::size_t TableFor(const Session& session) {
  return session.level == 0 ? 0 : TableBytesFor(session.limits.memory_bytes, FixedBytes(session));
}

// The process's resident size now, from /proc; 0 if it cannot be read.
int64_t ResidentBytes() {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) return 0;
  int64_t bytes = 0;
  char text[256];
  while (std::fgets(text, sizeof text, status) != nullptr) {
    long long kilobytes = 0;
    if (std::sscanf(text, "VmRSS: %lld kB", &kilobytes) == 1) {
      bytes = static_cast<int64_t>(kilobytes) * 1024;
      break;
    }
  }
  std::fclose(status);
  return bytes;
}

// The rule bit it plays: 1, exactly five win. A continuous game (2) goes
// on past a five and marks that five's cells (3 in BOARD), which this brain
// does not keep.
constexpr int64_t playedRuleBits = 1;

// Why no move can be asked for under the manager's limits; empty if one can.
std::string Refusal(const Session& session) {
  if ((session.limits.rule & ~playedRuleBits) != 0) {
    return "rule " + std::to_string(session.limits.rule) +
           " is not played here: it plays five or more in a row (rule 0) and exactly five (rule 1)";
  }
  const int64_t need = FixedBytes(session) + growth_bytes;
  if (session.limits.memory_bytes > 0 && session.limits.memory_bytes < need) {
    return "max_memory " + std::to_string(session.limits.memory_bytes) + " is less than the " +
           std::to_string(need) + " bytes this brain needs";
  }
  return {};
}

MovePlan PlanFor(Session& session) {
  const ManagerLimits& limits = session.limits;
  MovePlan plan;
  plan.level = session.level;
  const int stones = session.game->Stones();
  plan.budget_ms = MoveBudget_ms(limits, stones, session.game->Size() * session.game->Size() - stones);
  plan.maxNodes = limits.maxNodes > 0 ? static_cast<uint64_t>(limits.maxNodes) : 0;
  plan.maxDepth = limits.maxDepth > 0 ? static_cast<int>(std::min<int64_t>(limits.maxDepth, 1000)) : 0;
  plan.stop = &session.stop;
  return plan;
}

int64_t Now_us() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The search's report for whoever watches the manager's log, on one line.
void SayReport(std::string& answer, const MoveReport& report, Point move, int64_t spent_us) {
  std::string text = "MESSAGE depth " + std::to_string(report.depth) + " value ";
  text += report.won ? "win" : report.lost ? "loss" : std::to_string(report.score);
  text += " positions " + std::to_string(report.nodes);
  if (spent_us > 0) {
    text += " speed " + std::to_string(report.nodes * 1000000 / static_cast<uint64_t>(spent_us)) + "/s";
  }
  text += " time " + std::to_string(spent_us / 1000) + " ms line";
  if (report.lineLength == 0) text += " " + PointText(move);
  for (int i = 0; i < report.lineLength; ++i) text += " " + PointText(report.line[i]);
  Say(answer, text);
}

void SayAnsweringError(std::string& answer, Answering answering) {
  SayError(answer, answering == Answering::GameOver ? "the game is over: there are five in a row on the board"
                                                    : "the board is full");
}

// A search for the side named; false with the error said when there is no
// move to search. Its report goes out as a MESSAGE.
bool SearchMove(Session& session, const MovePlan& plan, Stone toMove, Point& best, MoveReport& report,
                std::string& answer) {
  const int64_t started_us = Now_us();
  const Answering answering = session.game->Search(session.randomState, plan, toMove, best, report);
  if (answering != Answering::Moved) {
    SayAnsweringError(answer, answering);
    return false;
  }
  if (plan.level > 0) SayReport(answer, report, best, Now_us() - started_us);
  return true;
}

void AnswerMove(Session& session, std::string& answer) {
  if (const std::string refusal = Refusal(session); !refusal.empty()) {
    SayError(answer, refusal);
    return;
  }
  Point moved{};
  MoveReport report;
  if (!SearchMove(session, PlanFor(session), Stone::Own, moved, report, answer)) return;
  session.game->Place(moved, Stone::Own, false);
  Say(answer, PointText(moved));
}

// Places a stone named by text ("x,y" for TURN, the first two of "x,y,f"
// for BOARD); what is wrong with it if it cannot, else empty.
std::string PlaceNamed(Session& session, std::array<int, 2> xy, Stone stone, std::string_view text,
                       bool ofPosition) {
  const Point point{xy[0], xy[1]};
  switch (session.game->Place(point, stone, ofPosition)) {
    case Placing::Placed:
      return {};
    case Placing::OffBoard:
      return Quoted(text) + " is off the board (0 to " + std::to_string(session.game->Size() - 1) + " each way)";
    case Placing::Occupied:
      return Quoted(text) + " is already taken";
    case Placing::GameOver:
      return "the game is over: there are five in a row on the board";
  }
  return {};
}

// The first move of a game; on a board with stones it would be a second
// move in a row, so the game stays as it is.
void Begin(Session& session, std::string& answer) {
  if (session.game->Stones() == 0) {
    AnswerMove(session, answer);
  } else {
    SayError(answer, "BEGIN is for an empty board, and this one has stones on it (RESTART first)");
  }
}

constexpr std::string_view noBoard = "no board yet: START comes first";

bool NeedBoard(const Session& session, std::string& answer) {
  if (session.game != nullptr) return true;
  SayError(answer, noBoard);
  return false;
}

void Start(Session& session, std::string_view argument, std::string& answer) {
  std::array<int, 1> size{};
  if (!ParseNumbers(argument, size)) {
    SayError(answer, "START needs a board size: " + std::string(playedSizes));
    return;
  }
  for (const PlayedSize& played : playedSizeList) {
    if (played.size != size[0]) continue;
    if (session.game != nullptr && session.game->Size() == played.size) {
      session.game->Clear();
    } else {
      // The old size's table goes before the new one is allocated. A large
      // table takes memory only as the search writes it, so the size right
      // after is what the brain needs besides its table.
      session.game.reset();
      session.game = played.create(TableFor(session));
      const std::size_t guessed = TableFor(session);
      session.fixedBytes = ResidentBytes();
      if (TableFor(session) != guessed) session.game->SetTableBytes(TableFor(session));
    }
    session.game->SetExactFive((session.limits.rule & 1) != 0);
    Say(answer, "OK");
    return;
  }
  SayError(answer, "cannot play on a board of size " + Quoted(argument) + ": it plays " +
                       std::string(playedSizes));
}

// A fault in a block's line: only the first is told, at DONE.
void BlockFault(Session& session, std::string fault) {
  if (session.blockFaults++ == 0) session.blockFault = std::move(fault);
}

void BoardLine(Session& session, std::string_view line) {
  if (session.game == nullptr) return;
  std::array<int, 3> fields{};
  if (!ParseNumbers(line, fields)) {
    BlockFault(session, "BOARD wants lines x,y,f up to DONE, not " + Quoted(line));
  } else if (fields[2] != 1 && fields[2] != 2) {
    BlockFault(session, "in " + Quoted(line) + " the field must be 1 (own stone) or 2 (opponent's stone)");
  } else if (std::string fault = PlaceNamed(session, {fields[0], fields[1]},
                                            fields[2] == 1 ? Stone::Own : Stone::Opponent, line, true);
             !fault.empty()) {
    BlockFault(session, std::move(fault));
  }
}

void SwapLine(Session& session, std::string_view line) {
  std::array<int, 2> xy{};
  if (!ParseNumbers(line, xy)) {
    BlockFault(session, "SWAP2BOARD wants lines x,y up to DONE, not " + Quoted(line));
    return;
  }
  // Only an opening's stones are kept: more is counted, for the error.
  if (++session.swapStones <= 5) session.swapLines.emplace_back(line);
}

// The stones of a Swap2 opening in their order, black first, each side's
// as the brain's or the opponent's; false with the fault said if they
// cannot all go down.
bool SetUpOpening(Session& session, const std::vector<std::string>& lines, bool ownBlack, std::string& fault) {
  session.game->Clear();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::array<int, 2> xy{};
    ParseNumbers(std::string_view(lines[i]), xy);
    const bool black = i % 2 == 0;
    fault = PlaceNamed(session, xy, black == ownBlack ? Stone::Own : Stone::Opponent, lines[i], false);
    if (!fault.empty()) return false;
  }
  return true;
}

// Swap2 by the search's judgement. With three or five stones white is to
// move: the brain plays white with its best move if white's value is not
// below even, else takes black (SWAP). With none it opens: black in the
// centre and the three-stone shape near it whose value for white is the
// most even, each searched briefly.
void AnswerSwap2(Session& session, const std::vector<std::string>& lines, int stones, std::string& answer) {
  if (const std::string refusal = Refusal(session); !refusal.empty()) {
    SayError(answer, refusal);
    return;
  }
  if (stones != 0 && stones != 3 && stones != 5) {
    SayError(answer, "SWAP2BOARD has 0, 3 or 5 stones, not " + std::to_string(stones));
    return;
  }
  std::string fault;
  MovePlan plan = PlanFor(session);
  if (!lines.empty()) {
    // Set up as if the brain were white, the side it plays if it stays.
    if (!SetUpOpening(session, lines, false, fault)) {
      SayError(answer, fault);
      return;
    }
    MoveReport report;
    Point best{};
    if (!SearchMove(session, plan, Stone::Own, best, report, answer)) return;
    // Level 0 values nothing: it stays and plays.
    if (plan.level > 0 && (report.lost || report.score < 0)) {
      SetUpOpening(session, lines, true, fault);
      Say(answer, "SWAP");
    } else {
      session.game->Place(best, Stone::Own, false);
      Say(answer, PointText(best));
    }
    return;
  }
  const int size = session.game->Size();
  const Point centre{(size - 1) / 2, size / 2};
  constexpr Point whiteSteps[] = {{1, 0}, {1, 1}};
  constexpr int reach = 2;
  constexpr int candidates = 2 * ((2 * reach + 1) * (2 * reach + 1) - 2);
  // Each shape's search: a small share of the move's time and nodes.
  constexpr uint64_t shapeNodes = 3000;
  plan.budget_ms = std::max<int64_t>(plan.budget_ms / candidates, 1);
  plan.maxNodes = plan.maxNodes > 0 ? std::min(plan.maxNodes, shapeNodes) : shapeNodes;
  std::vector<std::string> chosen;
  int chosenValue = 0;
  MoveReport chosenReport;
  Point chosenReply{};
  uint64_t nodes = 0;
  const int64_t started_us = Now_us();
  for (const Point step : whiteSteps) {
    const Point white{centre.x + step.x, centre.y + step.y};
    for (int dx = -reach; dx <= reach; ++dx) {
      for (int dy = -reach; dy <= reach; ++dy) {
        const Point third{centre.x + dx, centre.y + dy};
        if ((dx == 0 && dy == 0) || (third.x == white.x && third.y == white.y)) continue;
        const std::vector<std::string> shape = {PointText(centre), PointText(white), PointText(third)};
        SetUpOpening(session, shape, true, fault);
        MoveReport report;
        Point best{};
        if (session.game->Search(session.randomState, plan, Stone::Opponent, best, report) != Answering::Moved) {
          continue;
        }
        nodes += report.nodes;
        const int value = report.won || report.lost ? std::numeric_limits<int>::max() : std::abs(report.score);
        if (chosen.empty() || value < chosenValue) {
          chosen = shape;
          chosenValue = value;
          chosenReport = report;
          chosenReply = best;
        }
      }
    }
  }
  if (chosen.empty()) {
    SayError(answer, "there is no opening to search on this board");
    return;
  }
  SetUpOpening(session, chosen, true, fault);
  if (plan.level > 0) {
    chosenReport.nodes = nodes;
    SayReport(answer, chosenReport, chosenReply, Now_us() - started_us);
  }
  Say(answer, chosen[0] + " " + chosen[1] + " " + chosen[2]);
}

// Ends a block at its DONE, or cut short by a command, with its one answer.
void EndBlock(Session& session, bool done, std::string& answer) {
  const Session::Block block = session.block;
  session.block = Session::Block::None;
  const std::string_view name = block == Session::Block::Board ? "BOARD" : "SWAP2BOARD";
  std::string fault = std::move(session.blockFault);
  const int faults = session.blockFaults;
  const std::vector<std::string> swapLines = std::move(session.swapLines);
  const int swapStones = session.swapStones;
  session.blockFault.clear();
  session.blockFaults = 0;
  session.swapLines.clear();
  session.swapStones = 0;
  if (session.game == nullptr) {
    SayError(answer, noBoard);
  } else if (!done) {
    SayError(answer, std::string(name) + " ended without DONE: the next command came first");
  } else if (faults > 0) {
    if (faults > 1) fault += " (and " + std::to_string(faults - 1) + " more faulty lines)";
    SayError(answer, fault);
  } else if (block == Session::Block::Board) {
    AnswerMove(session, answer);
  } else {
    AnswerSwap2(session, swapLines, swapStones, answer);
  }
}

// One INFO line: a key and a whole number. Keys it does not use, and values
// that are not whole numbers, change nothing, as the protocol wants; only
// time_left may be below 0, once the game's time is overspent.
void Info(Session& session, std::string_view argument) {
  const std::size_t blank = argument.find_first_of(" \t");
  if (blank == std::string_view::npos) return;
  const std::string_view key = argument.substr(0, blank);
  const std::string_view text = Trim(argument.substr(blank));
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return;
  ManagerLimits& limits = session.limits;
  if (SameWord(key, "TIME_LEFT")) {
    limits.left_ms = value;
    return;
  }
  if (value < 0) return;
  if (SameWord(key, "TIMEOUT_TURN")) {
    limits.turn_ms = value;
  } else if (SameWord(key, "TIMEOUT_MATCH")) {
    limits.match_ms = value;
  } else if (SameWord(key, "MAX_MEMORY")) {
    const bool changed = limits.memory_bytes != value;
    limits.memory_bytes = value;
    if (changed && session.game != nullptr) session.game->SetTableBytes(TableFor(session));
  } else if (SameWord(key, "MAX_NODE")) {
    limits.maxNodes = value;
  } else if (SameWord(key, "MAX_DEPTH")) {
    limits.maxDepth = value;
  } else if (SameWord(key, "RULE")) {
    limits.rule = value;
    if (session.game != nullptr) session.game->SetExactFive((value & 1) != 0);
  }
}

// A line that begins with a letter is a command: no line of a block does.
bool IsCommand(std::string_view line) { return !line.empty() && Upper(line.front()) >= 'A' && Upper(line.front()) <= 'Z'; }

}  // namespace

int64_t MoveBudget_ms(const ManagerLimits& limits, int stonesOnBoard, int emptyCells) {
  // Without a word from the manager a move takes about a second.
  constexpr int64_t unsaidTurn_ms = 1000;
  // However little time is left, a move gets this much, enough for the
  // search's first steps.
  constexpr int64_t least_ms = 10;
  const bool timed = limits.turn_ms >= 0 || limits.match_ms > 0 || limits.left_ms.has_value();
  if (!timed && (limits.maxNodes > 0 || limits.maxDepth > 0)) return cappedCeiling_ms;
  // The pipe, the process switch and the manager's own clock: kept out of
  // every budget, more for longer moves.
  const auto margin = [](int64_t time_ms) { return std::max<int64_t>(50, time_ms / 10); };
  const int64_t turn_ms = limits.turn_ms < 0 ? unsaidTurn_ms : limits.turn_ms;
  // 0 is "as fast as possible": the search stops at its first check.
  if (turn_ms == 0) return 1;
  int64_t budget = turn_ms - margin(turn_ms);
  if (limits.match_ms > 0 || limits.left_ms.has_value()) {
    const int64_t left = limits.left_ms.has_value() ? *limits.left_ms : limits.match_ms;
    // A share of the rest: the game is expected to last about twelve more
    // moves of the brain's, fewer as the board fills, and a reserve stays
    // for the end.
    const int64_t movesToCome = std::max<int64_t>(6, 12 - stonesOnBoard / 20);
    // Kept back so that every move the board still has room for can take the
    // least time and its answer's trip: a game that fills the board is not
    // lost on time.
    const int64_t reserve = (std::max(emptyCells, 0) + 1) / 2 * (least_ms + 2);
    const int64_t share = (left - margin(left) - reserve) / movesToCome;
    budget = std::min(budget, share);
  }
  return std::max(budget, std::min(least_ms, turn_ms));
}

std::size_t TableBytesFor(int64_t memory_bytes, int64_t fixedBytes) {
  constexpr int64_t tournamentDefault_bytes = int64_t{350} << 20;
  constexpr int64_t largest_bytes = int64_t{256} << 20;
  if (memory_bytes == 0) return static_cast<std::size_t>(largest_bytes);
  const int64_t limit = memory_bytes < 0 ? tournamentDefault_bytes : memory_bytes;
  // Half of what is left: the table rounds down to a power of two of
  // entries, so it never takes more than it is given.
  return static_cast<std::size_t>(std::clamp<int64_t>((limit - fixedBytes - growth_bytes) / 2, 0, largest_bytes));
}

bool IsEnd(std::string_view line) {
  line = Trim(line);
  return SameWord(line.substr(0, line.find_first_of(" \t")), "END");
}

Session::Session(uint64_t seed, int startLevel) : randomState(seed), level(startLevel) {}
Session::~Session() = default;

Next HandleLine(Session& session, std::string_view line, std::string& answer) {
  line = Trim(line);
  if (line.empty()) return Next::GoOn;
  const std::size_t blank = line.find_first_of(" \t");
  const std::string_view command = line.substr(0, blank);
  const std::string_view argument = blank == std::string_view::npos ? std::string_view{} : Trim(line.substr(blank));

  if (SameWord(command, "END")) return Next::End;
  if (session.block != Session::Block::None) {
    if (SameWord(command, "DONE")) {
      EndBlock(session, true, answer);
      return Next::GoOn;
    }
    if (!IsCommand(line)) {
      if (session.block == Session::Block::Board) {
        BoardLine(session, line);
      } else {
        SwapLine(session, line);
      }
      return Next::GoOn;
    }
    EndBlock(session, false, answer);
  }

  if (SameWord(command, "START")) {
    Start(session, argument, answer);
  } else if (SameWord(command, "RESTART")) {
    if (NeedBoard(session, answer)) {
      session.game->Clear();
      Say(answer, "OK");
    }
  } else if (SameWord(command, "BEGIN")) {
    if (NeedBoard(session, answer)) Begin(session, answer);
  } else if (SameWord(command, "TURN")) {
    std::array<int, 2> xy{};
    if (!ParseNumbers(argument, xy)) {
      SayError(answer, "TURN wants x,y, not " + Quoted(argument));
    } else if (NeedBoard(session, answer)) {
      if (const std::string fault = PlaceNamed(session, xy, Stone::Opponent, argument, false); !fault.empty()) {
        SayError(answer, fault);
      } else {
        AnswerMove(session, answer);
      }
    }
  } else if (SameWord(command, "BOARD")) {
    // A new position in full: the lines that follow are all of its stones.
    session.block = Session::Block::Board;
    if (session.game != nullptr) session.game->Clear();
  } else if (SameWord(command, "SWAP2BOARD")) {
    session.block = Session::Block::Swap2;
  } else if (SameWord(command, "DONE")) {
    SayError(answer, "DONE ends a BOARD or SWAP2BOARD block, and none was begun");
  } else if (SameWord(command, "TAKEBACK")) {
    std::array<int, 2> xy{};
    if (!ParseNumbers(argument, xy)) {
      SayError(answer, "TAKEBACK wants x,y, not " + Quoted(argument));
    } else if (NeedBoard(session, answer)) {
      if (session.game->TakeBack(Point{xy[0], xy[1]})) {
        Say(answer, "OK");
      } else {
        SayError(answer, "there is no stone on " + Quoted(argument));
      }
    }
  } else if (SameWord(command, "INFO")) {
    Info(session, argument);
  } else if (SameWord(command, "ABOUT")) {
    Say(answer, "name=\"pbrain-gomoku\", version=\"" + std::string(cli::programVersion) +
                    "\", author=\"Vuder Gomoku maintainers\", country=\"Zelvorra\"");
  } else {
    Say(answer, "UNKNOWN " + Quoted(command) + " is not a command of this brain");
  }
  return Next::GoOn;
}

}  // namespace gomoku::brain
