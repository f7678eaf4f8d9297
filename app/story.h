// The story script: one step every playing frame, driven by status.storyStep,
// and the story state it keeps between steps (saved with the game).
#pragma once

#include <cstdint>

// Absolute gameClock times at which a pending action fires; kStoryTimerOff = off.
constexpr uint32_t kStoryTimerOff = 0xFFFFFFFFu;
extern uint32_t storyTimers[4];
// Byte flags marking messages already given.
extern uint8_t storyCounter[4];
// While set, jumping in space is refused.
extern uint8_t storyFlag;
// The planet objective marker: a position from a route point of the map, and an on flag.
struct TObjective {
  float x, z;
  uint8_t on;
  uint8_t spare[7];
};
extern TObjective objective;

// A new game: every timer off, counters, flag and marker cleared.
void ResetStoryState();
void RunStoryStep();
