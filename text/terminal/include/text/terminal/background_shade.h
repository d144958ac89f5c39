// Whether the terminal's background is light, without curses: what
// COLORFGBG says, which terminal types answer the background query (OSC 11),
// and what an answer's colour means.
#pragma once

#include <cstdint>

#include "text/terminal/key_decoder.h"

namespace gomoku::text {

enum class BackgroundShade : uint8_t { Unknown, Dark, Light };

// rxvt's convention, "foreground;background" or with a field between: the
// last field 7 or 15 (white, bright white) is light, another colour number
// dark; "default", or anything else, says nothing.
BackgroundShade ShadeOfColorFgBg(const char* value);

// The families that answer the query: xterm, VTE, rxvt, kitty, foot,
// alacritty (kitty's xterm-kitty is an xterm by name), and the multiplexers
// tmux and screen (tmux's own types, and the screen types it also runs as).
bool TypeAnswersBackgroundQuery(const char* terminalType);

// tmux and screen: they answer the attributes question (DA) themselves, in
// turn after the background query, so its answer says that no answer to the
// query is coming.
bool TypeIsMultiplexer(const char* terminalType);

// Light when its relative luminance is above one half.
BackgroundShade ShadeOfColour(const ReportedColour& colour);

inline constexpr char backgroundQuery[] = "\033]11;?\033\\";
inline constexpr char attributesQuery[] = "\033[c";
// How long the answer is awaited before the first screen.
inline constexpr int backgroundAnswerWait_ms = 100;

}  // namespace gomoku::text
