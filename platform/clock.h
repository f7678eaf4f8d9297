// The game's one source of time: a millisecond tick and a 1 ms sleep.
//
// In the test harness (--fixed-step MS) the tick stands still while a frame is
// drawn and moves exactly MS milliseconds when the frame is done, and sleeps
// return at once, so every run of the same input gives the same frames.
#pragma once

#include <cstdint>

uint32_t TickCount();
void SleepMs(uint32_t ms);

// 0 = follow the real clock (the default).
void SetFixedStep(uint32_t ms);
bool FixedStepActive();
// Called once after each drawn frame; moves the fixed clock on.
void AdvanceFixedClock();
