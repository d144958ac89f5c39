// Keys read from standard input past curses: the bytes go to the key decoder
// with the time they were read, and the key table comes from the terminfo
// entry curses has loaded.
#include <curses.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "text/terminal/key_decoder.h"
#include "terminal_backend.h"

namespace gomoku::text {

namespace {

KeyTable keyTable;
KeyDecoder keyDecoder;

int64_t MonotonicNow_ms() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

constexpr std::size_t readSize = 4096;

}  // namespace

void StartKeyInput() {
  keyTable = BuildKeyTable(TerminfoString);
  // ESCDELAY as curses has read it; without it the short delay of today's
  // curses, not the second this one may have been built with.
  const int64_t escapeDelay_ms = std::getenv("ESCDELAY") != nullptr ? get_escdelay()
                                                                    : defaultEscapeDelay_ms;
  ResetKeyDecoder(keyDecoder, keyTable, escapeDelay_ms);
}

bool ReadTerminalInput() {
  pollfd source{STDIN_FILENO, POLLIN, 0};
  const int ready = poll(&source, 1, 0);
  if (ready < 0) return errno == EINTR;
  if (ready == 0) return true;
  if ((source.revents & POLLIN) == 0) return false;  // hung up, or no longer open
  uint8_t bytes[readSize];
  const ssize_t count = read(STDIN_FILENO, bytes, sizeof bytes);
  if (count < 0) return errno == EINTR || errno == EAGAIN;
  if (count == 0) return false;
  FeedBytes(keyDecoder, bytes, static_cast<std::size_t>(count), MonotonicNow_ms());
  return true;
}

bool TakeTerminalKey(KeyCodes& key) { return TakeKey(keyDecoder, MonotonicNow_ms(), key); }

bool TerminalKeyArriving() { return KeyArriving(keyDecoder, MonotonicNow_ms()); }

std::optional<ReportedColour> TerminalReportedBackground() { return ReportedBackground(keyDecoder); }

bool TerminalReportedAttributes() { return AttributesReported(keyDecoder); }

std::optional<int> KeyWaitLimit_ms() {
  const std::optional<int64_t> deadline = KeyDeadline(keyDecoder);
  if (!deadline) return std::nullopt;
  const int64_t left = *deadline - MonotonicNow_ms();
  return left > 0 ? static_cast<int>(left) : 0;
}

}  // namespace gomoku::text
