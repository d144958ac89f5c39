// How the text edition's fuzz target reads its input, for the corpus
// generator that writes inputs of whole games: the draw script, then steps,
// each a count of bursts and the bursts, each a length byte and key bytes.
#pragma once

#include <cstdint>

#include "text/text_edition.h"

inline constexpr int maxSteps = 1000;
inline constexpr int maxBurstsPerStep = 4;
inline constexpr int maxKeysPerBurst = 4;
// In a burst byte: type the burst while the program works, not once it waits.
inline constexpr uint8_t typedDuringWorkBit = 0x80;
// Key bytes from here on pick a named key; below it a byte is a key code.
inline constexpr uint8_t firstNamedKeyByte = 0x80;

// The edition of the run going on or last run, for the generator's player.
const gomoku::text::TextEdition& FuzzedTextEdition();
