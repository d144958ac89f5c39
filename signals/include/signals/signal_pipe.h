// Signals a program notices in its own loop rather than in their handlers:
// a handler only writes the signal's number into a pipe, which the loop
// polls beside its other input. For the signals that end the program the
// loop then ends it as any exit does, its exit work included (the record of
// the game in play is written then), and last as the signal asks, so that
// the parent sees the program ended by it.
#pragma once

#include <csignal>

namespace gomoku::signals {

// A closed terminal, kill, the interrupt key of the shell that started it.
inline constexpr int endingSignals[] = {SIGTERM, SIGHUP, SIGINT};

// Opens the pipe and marks the ending signals from now on, but for those the
// program was started with ignored (as by nohup); false, with errno set and
// the signals left as they were, when the pipe cannot be made.
bool CatchEndingSignals();
// The ending signals' former actions again, and the pipe closed.
void ReleaseEndingSignals();
// The read end to poll, or -1 while the pipe is closed.
int SignalPipe();

// The handler of a signal that is only marked; async-signal-safe.
void MarkSignal(int signalNumber);
// The signal marked first and not yet taken, or 0.
int TakeMarkedSignal();

// A handler installed without SA_RESTART, so that a blocking wait returns.
void SetSignalHandler(int signalNumber, void (*handler)(int), int flags = 0);
// The signal raised with its default action and unblocked: it ends or stops
// the program; returns once a stopped program is continued.
void RaiseWithDefaultAction(int signalNumber);

// Holds the ending signals back from now on: one more that comes (a closed
// terminal sends its hangup more than once) waits, and cannot cut short the
// end of a program that is already ending.
void HoldEndingSignals();

// What std::exit does, then the signal's own default action; the ending
// signals held meanwhile.
[[noreturn]] void EndAsSignalled(int signalNumber);
// The signal EndAsSignalled ends the program by, or 0.
int EndingSignal();

}  // namespace gomoku::signals
