#include "platform/clock.h"

#include <SDL.h>

namespace {
uint32_t fixedStep = 0;
// The fixed clock starts well away from 0 so that differences taken by the
// game never depend on the tick being small.
uint32_t fixedTick = 100000;
}  // namespace

uint32_t TickCount() { return fixedStep ? fixedTick : SDL_GetTicks(); }

void SleepMs(uint32_t ms) {
  if (!fixedStep) SDL_Delay(ms);
}

void SetFixedStep(uint32_t ms) { fixedStep = ms; }
bool FixedStepActive() { return fixedStep != 0; }

void AdvanceFixedClock() {
  if (fixedStep) fixedTick += fixedStep;
}
