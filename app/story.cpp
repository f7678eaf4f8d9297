#include "app/story.h"

// Owned by the story script; reset by ResetStoryState when a game starts.
uint32_t storyTimers[4] = {kStoryTimerOff, kStoryTimerOff, kStoryTimerOff, kStoryTimerOff};
uint8_t storyCounter[4] = {};
uint8_t storyFlag = 0;
TObjective objective = {};

void ResetStoryState() {
  for (uint32_t& timer : storyTimers) timer = kStoryTimerOff;
  for (uint8_t& mark : storyCounter) mark = 0;
  storyFlag = 0;
  objective = {};
}

// The campaign script is not written yet; the frame already calls its step.
void RunStoryStep() {}
