// Runs the graphics edition on the headless backend with a scripted player,
// and reads back what it showed.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/game_state.h"
#include "platform/headless.h"

using namespace gomoku::engine;
using namespace gomoku::platform;

enum class Ending { ProgramEnded, WaitingForInput };

struct RunOutcome {
  Ending ending;
  int exitCode;
};

// One thing the player does, once the program waits for it.
struct PlayerAction {
  std::function<void()> act;
  // Boss-screen actions wait for the blackened screen and its key reads;
  // the others for the main loop's or the prompt's wait.
  bool onBossScreen = false;
};

PlayerAction Keys(std::string keys);
PlayerAction Click(int x_px, int y_px, int buttons = 1);
PlayerAction BossKeys(std::string keys);
PlayerAction BossClick(int x_px, int y_px, int buttons = 1);

// A fresh platform and front end: counters 0, cursor on the centre, the
// clock at the given time of day, and a short idle limit.
void ResetEdition(double timeOfDay_s = 12 * 3600.0 + 34 * 60.0 + 56.78);

// Actions are played in order, each once the input before it is used up.
void ScriptPlayer(std::vector<PlayerAction> actions);
// Called at every input read before the player acts.
void ObserveInput(std::function<void(InputRead)> observer);
bool PlayerIsDone();

// The whole program from its entry, until it ends or waits with nothing left.
RunOutcome RunProgram();
// The main loop on the position already in gameState, drawn first.
RunOutcome RunFromPosition();

// A game in which the crosses and rings were placed alternately, cross first.
void SetUpPosition(std::initializer_list<Cell> crosses, std::initializer_list<Cell> rings);
// A position in which the cross on (6, 10) makes six in a row, columns 3 to 8.
void SetUpSixInARowChance();

std::vector<uint8_t> Picture();
int StonesOnBoard();

// Colours found inside a cell, between its grid lines.
std::vector<int> ColoursInCell(int column, int row);

struct PixelBounds {
  int left, top, right, bottom;
  friend bool operator==(const PixelBounds&, const PixelBounds&) = default;
};
// The smallest rectangle holding every pixel of the colour; all -1 for none.
PixelBounds BoundsOfColour(int colour);

// Where two pictures differ: the bounds, how many pixels, and the colour
// those pixels have in the first picture (-1 when it is not one colour).
struct BlinkDifference {
  PixelBounds bounds;
  int pixels;
  int firstColour;
  friend bool operator==(const BlinkDifference&, const BlinkDifference&) = default;
};
BlinkDifference Difference(const std::vector<uint8_t>& first, const std::vector<uint8_t>& second);

// The text of a row from a column on, length characters.
std::string TextAt(int row, int column, int length);
// True when every character of the span has the colour.
bool TextColourIs(int row, int column, int length, int colour);
