// The in-memory console for tests: the screen grid in place of a terminal and
// scripted keys in place of a keyboard.
//
// Keys come in bursts. A burst typed with TypeKeys becomes waiting when the
// program blocks for a key with nothing waiting, as keys typed after the
// screen was seen. A burst typed with TypeDuringWork becomes waiting at the
// program's next look for a waiting key, as keys typed while it works. When
// the program blocks and no burst is left, ReadKeyCode throws KeyScriptEnded
// so that the test gets control back with the program waiting.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace gomoku::text {

struct KeyScriptEnded {};

// A blank grid in the start-up colours, no keys, nothing announced.
void ResetMemoryConsole();
void TypeKeys(std::vector<int> codes);
void TypeDuringWork(std::vector<int> codes);
// Codes typed and not yet read, waiting or not.
std::size_t UnreadKeyCodes();
// What Announce was given since the reset, in order.
const std::vector<std::string>& Announcements();

}  // namespace gomoku::text
