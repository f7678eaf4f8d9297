// The main loop: window messages, frame timing, the once-a-second step, the
// mouse pointer and planet look, Escape and the leave-mode request.
//
// The input and timing state below is module-level and lives for the whole
// run; the window procedure (HandleWindowMessage) fills the input flags
// between frames, so a frame always sees a consistent keys[] array.
#pragma once

#include <cstdint>

#include "platform/window.h"

extern uint8_t keys[256];  // indexed by Windows virtual-key code; 1 while down
extern uint8_t leftButton, rightButton, middleButton;
extern uint8_t quitRequested;
extern uint32_t startTick;
extern uint32_t gameClock;  // smoothed milliseconds since startTick
extern float frameTime;     // per-frame step all motion is scaled by
extern int32_t framesThisSecond;
extern uint16_t fps;
struct TMousePos {
  int32_t x, y;
};
extern TMousePos mousePos;
extern float pointerX, pointerY;  // menu pointer in the 40 x 30 screen, y downwards
extern float pointerYUp;          // 30 - pointerY
extern int8_t mouseSensitivity;
extern uint8_t menuKeyboardMode;
extern uint32_t missionSeconds;
extern int64_t playStartTick;

// Shows the configuration window, opens the game window, runs the loop until
// quitRequested and tears everything down. Returns the exit code.
int RunGame();

// The game window procedure: one message's effect on the input state.
void HandleWindowMessage(const PlatformMessage& message);
void ResizeView(int width, int height);

// Steps of a frame pass, in the loop's order; separate so tests can drive
// them with a fake clock.
void StepFrameClock(uint32_t now);  // raw step, frameTime, gameClock
void OnSecondTimer();               // the once-a-second step
void UpdatePointer(int x, int y);   // cursor read (x, y) -> pointer and planet look
void HandleEscape();
void HandleLeaveModeRequest();
// Puts the input and timing state back to its start values (tests).
void ResetMainLoopState();
