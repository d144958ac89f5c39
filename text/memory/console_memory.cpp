/*
 * Plays scripted keys to the program from two queues: bursts wait in laterBursts, and their codes
 * move to waitingCodes, from which keys are read in the order they were typed. The queues and the
 * announcements are shared by the whole program, so they last from one test to the next unless
 * reset.
 */
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "console_backend.h"
#include "console_grid.h"
#include "text/memory_console.h"

namespace gomoku::text {

namespace {

struct KeyBurst {
  std::vector<int> codes;
  bool duringWork;
};

std::deque<int> waitingCodes;
std::deque<KeyBurst> laterBursts;
std::vector<std::string> announced;

// Needs a burst in laterBursts; both callers check that first.
void ReleaseNextBurst() {
  waitingCodes.insert(waitingCodes.end(), laterBursts.front().codes.begin(),
                      laterBursts.front().codes.end());
  laterBursts.pop_front();
}

}  // namespace

void ResetMemoryConsole() {
  ResetConsoleGrid();
  announced.clear();
  waitingCodes.clear();
  laterBursts.clear();
}

void BackendAnnounce(std::string_view text) { announced.emplace_back(text); }

const std::vector<std::string>& Announcements() { return announced; }

void TypeKeys(std::vector<int> codes) { laterBursts.push_back(KeyBurst{std::move(codes), false}); }

void TypeDuringWork(std::vector<int> codes) {
  laterBursts.push_back(KeyBurst{std::move(codes), true});
}

std::size_t UnreadKeyCodes() {
  std::size_t count = waitingCodes.size();
  for (const KeyBurst& burst : laterBursts) count += burst.codes.size();
  return count;
}

bool BackendKeyWaiting() {
  // Only the front burst is looked at, so one meant for a blocking read holds back those behind
  // it.
  if (waitingCodes.empty() && !laterBursts.empty() && laterBursts.front().duringWork) {
    ReleaseNextBurst();
  }
  return !waitingCodes.empty();
}

int BackendReadKeyCode() {
  // A loop, since a released burst may hold no codes.
  while (waitingCodes.empty()) {
    if (laterBursts.empty()) throw KeyScriptEnded{};
    ReleaseNextBurst();
  }
  const int code = waitingCodes.front();
  waitingCodes.pop_front();
  return code;
}

// Keys scripted before the console is opened are discarded here, so a test has to type them
// afterwards.
void BackendOpen() { ResetMemoryConsole(); }

// The grid is always there for the test to read.
void BackendShow() {}

// Nothing to give back: the grid stays for the test to read.
void BackendClose() {}

}  // namespace gomoku::text
