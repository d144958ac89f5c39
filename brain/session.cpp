#include "brain/session.h"

#include <algorithm>
#include <array>
#include <charconv>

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

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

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
    const std::size_t comma = i + 1 < count ? text.find(',') : text.size();
    if (comma == std::string_view::npos) return false;
    const std::string_view field = Trim(text.substr(0, comma));
    if (field.empty()) return false;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), numbers[i]);
    if (error != std::errc{} || end != field.data() + field.size()) return false;
    text.remove_prefix(comma == text.size() ? comma : comma + 1);
  }
  return true;
}

std::string PointText(Point point) { return std::to_string(point.x) + "," + std::to_string(point.y); }

// Level 0 searches nothing and needs no table.
std::size_t TableFor(const Session& session) {
  return session.level == 0 ? 0 : TableBytesFor(session.limits.memory_bytes);
}

// The rule bits it plays: 1, exactly five win; 2, a continuous game, which
// changes nothing for a brain that answers one move at a time.
constexpr int64_t playedRuleBits = 1 | 2;

void AnswerMove(Session& session, std::string& answer) {
  if ((session.limits.rule & ~playedRuleBits) != 0) {
    SayError(answer, "rule " + std::to_string(session.limits.rule) +
                         " is not played here: it plays five or more in a row (rule 0) and exactly five (rule 1)");
    return;
  }
  const ManagerLimits& limits = session.limits;
  MovePlan plan;
  plan.level = session.level;
  // A node or depth limit makes a match replay exactly: then the clock is
  // only a safety net, and only if the manager gave a time.
  const bool capped = limits.maxNodes > 0 || limits.maxDepth > 0;
  const bool timed = limits.turn_ms >= 0 || limits.match_ms > 0 || limits.left_ms >= 0;
  plan.budget_ms = capped && !timed ? 0 : MoveBudget_ms(limits, session.game->Stones());
  plan.maxNodes = limits.maxNodes > 0 ? static_cast<uint64_t>(limits.maxNodes) : 0;
  plan.maxDepth = limits.maxDepth > 0 ? static_cast<int>(std::min<int64_t>(limits.maxDepth, 1000)) : 0;
  Point moved{};
  switch (session.game->Answer(session.randomState, plan, moved)) {
    case Answering::Moved:
      Say(answer, PointText(moved));
      return;
    case Answering::GameOver:
      SayError(answer, "the game is over: there are five in a row on the board");
      return;
    case Answering::BoardFull:
      SayError(answer, "the board is full");
      return;
  }
}

// Places a stone named by text ("x,y" for TURN, the first two of "x,y,f"
// for BOARD); false with the error said when it cannot.
bool PlaceNamed(Session& session, std::array<int, 2> xy, Stone stone, std::string_view text,
                std::string& answer, bool ofPosition) {
  const Point point{xy[0], xy[1]};
  switch (session.game->Place(point, stone, ofPosition)) {
    case Placing::Placed:
      return true;
    case Placing::OffBoard:
      SayError(answer, Quoted(text) + " is off the board (0 to " + std::to_string(session.game->Size() - 1) +
                           " each way)");
      return false;
    case Placing::Occupied:
      SayError(answer, Quoted(text) + " is already taken");
      return false;
    case Placing::GameOver:
      SayError(answer, "the game is over: there are five in a row on the board");
      return false;
  }
  return false;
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

bool NeedBoard(const Session& session, std::string& answer) {
  if (session.game != nullptr) return true;
  SayError(answer, "no board yet: START comes first");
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
      // The old size's table goes before the new one is allocated.
      session.game.reset();
      session.game = played.create(TableFor(session));
    }
    session.game->SetExactFive((session.limits.rule & 1) != 0);
    Say(answer, "OK");
    return;
  }
  SayError(answer, "cannot play on a board of size " + Quoted(argument) + ": it plays " +
                       std::string(playedSizes));
}

void BoardLine(Session& session, std::string_view line, std::string& answer) {
  if (session.boardRefused) return;
  std::array<int, 3> fields{};
  if (!ParseNumbers(line, fields)) {
    SayError(answer, "BOARD wants lines x,y,f up to DONE, not " + Quoted(line));
    return;
  }
  if (fields[2] != 1 && fields[2] != 2) {
    SayError(answer, "in " + Quoted(line) + " the field must be 1 (own stone) or 2 (opponent's stone)");
    return;
  }
  PlaceNamed(session, {fields[0], fields[1]}, fields[2] == 1 ? Stone::Own : Stone::Opponent, line, answer, true);
}

// One INFO line: a key and a whole number. Keys it does not use, and values
// that are not whole numbers, change nothing, as the protocol wants.
void Info(Session& session, std::string_view argument) {
  const std::size_t blank = argument.find_first_of(" \t");
  if (blank == std::string_view::npos) return;
  const std::string_view key = argument.substr(0, blank);
  const std::string_view text = Trim(argument.substr(blank));
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < 0) return;
  ManagerLimits& limits = session.limits;
  if (SameWord(key, "TIMEOUT_TURN")) {
    limits.turn_ms = value;
  } else if (SameWord(key, "TIMEOUT_MATCH")) {
    limits.match_ms = value;
  } else if (SameWord(key, "TIME_LEFT")) {
    limits.left_ms = value;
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

}  // namespace

int64_t MoveBudget_ms(const ManagerLimits& limits, int stonesOnBoard) {
  // Without a word from the manager a move takes about a second.
  constexpr int64_t unsaidTurn_ms = 1000;
  // The pipe, the process switch and the manager's own clock: kept out of
  // every budget, more for longer moves.
  const auto margin = [](int64_t time_ms) { return std::max<int64_t>(50, time_ms / 10); };
  const int64_t turn_ms = limits.turn_ms < 0 ? unsaidTurn_ms : limits.turn_ms;
  // 0 is "as fast as possible": the search stops at its first check.
  if (turn_ms == 0) return 1;
  int64_t budget = turn_ms - margin(turn_ms);
  if (limits.match_ms > 0 || limits.left_ms >= 0) {
    const int64_t left = limits.left_ms >= 0 ? limits.left_ms : limits.match_ms;
    // A share of the rest: the game is expected to last about twelve more
    // moves of the brain's, fewer as the board fills, and a reserve stays
    // for the end.
    const int64_t movesToCome = std::max<int64_t>(6, 12 - stonesOnBoard / 20);
    const int64_t share = (left - margin(left)) / movesToCome;
    budget = std::min(budget, share);
  }
  return std::max<int64_t>(budget, 1);
}

std::size_t TableBytesFor(int64_t memory_bytes) {
  // What the brain holds besides its table: the program, the search's fixed
  // tables and the stack, with room to spare.
  constexpr int64_t besides_bytes = 24 << 20;
  constexpr int64_t tournamentDefault_bytes = int64_t{350} << 20;
  constexpr int64_t largest_bytes = int64_t{256} << 20;
  if (memory_bytes == 0) return static_cast<std::size_t>(largest_bytes);
  const int64_t limit = memory_bytes < 0 ? tournamentDefault_bytes : memory_bytes;
  // Half of what is left: the table rounds down to a power of two of
  // entries, so it never takes more than it is given.
  return static_cast<std::size_t>(std::clamp<int64_t>((limit - besides_bytes) / 2, 0, largest_bytes));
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
  if (session.readingBoard) {
    if (!SameWord(command, "DONE")) {
      BoardLine(session, line, answer);
      return Next::GoOn;
    }
    session.readingBoard = false;
    if (session.boardRefused) {
      session.boardRefused = false;
      SayError(answer, "no board yet: START comes first");
    } else {
      AnswerMove(session, answer);
    }
    return Next::GoOn;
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
    } else if (NeedBoard(session, answer) && PlaceNamed(session, xy, Stone::Opponent, argument, answer, false)) {
      AnswerMove(session, answer);
    }
  } else if (SameWord(command, "BOARD")) {
    // A new position in full: the lines that follow are all of its stones.
    session.readingBoard = true;
    session.boardRefused = session.game == nullptr;
    if (session.game != nullptr) session.game->Clear();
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
