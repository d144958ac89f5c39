// Where a test backend taps every interrupt call once it is served (the
// headless log); no tap by default.
#pragma once

namespace gomoku::platform {

struct Registers;

using InterruptLog = void (*)(int number, const Registers& in, const Registers& out);
extern InterruptLog interruptLog;

}  // namespace gomoku::platform
