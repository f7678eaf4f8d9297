/*
 * Runs the game loop and keeps the input and timing state. On each pass RunGame either hands one
 * pending window message to HandleWindowMessage or, when none waits, runs one frame: clock step,
 * draw, capture, swap, music, throttle, mouse read, then Escape or the key commands and the
 * leave-mode request. The timer message drives OnSecondTimer, which turns the frames counted in
 * the last second into the fps that StepFrameClock reads.
 */
#include "app/main_loop.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/game_state.h"
#include "app/harness.h"
#include "app/keys.h"
#include "app/logo.h"
#include "app/startup.h"
#include "assets/gl_utils.h"
#include "menu/menu.h"
#include "planet/planet.h"
#include "platform/clock.h"
#include "services/music.h"
#include "services/settings.h"
#include "space/space.h"

// Input and timing state: owned by the main loop, alive for the whole run.
uint8_t keys[256];
uint8_t leftButton, rightButton, middleButton;
uint8_t quitRequested;
uint32_t startTick;
uint32_t gameClock;
float frameTime;
int32_t framesThisSecond;
uint16_t fps;
TMousePos mousePos;
float pointerX, pointerY, pointerYUp;
int8_t mouseSensitivity = 10;
uint8_t menuKeyboardMode;
uint32_t missionSeconds;
int64_t playStartTick;

namespace {

// Arrow keys and their letter twins: releasing one releases the other while
// playing, so a key held on one side never sticks on the other.
const uint8_t kKeyTwins[4][2] = {{37, 65}, {40, 83}, {38, 87}, {39, 68}};

// Does nothing outside play or during text entry; releasing 37 also clears 65, and the reverse.
void ReleaseKeyTwin(int code) {
  if (menuState != kPlaying || textEntryActive) return;
  for (const auto& twin : kKeyTwins) {
    if (code == twin[0]) keys[twin[1]] = 0;
    if (code == twin[1]) keys[twin[0]] = 0;
  }
}

// Sleeps one more millisecond for each threshold this second's frame count has passed: 30 frames
// give 1 ms, 50 give 2, 70 give 3.
void ThrottleFrameRate() {
  if (framesThisSecond > 26) SleepMs(1);
  if (framesThisSecond > 47) SleepMs(1);
  if (framesThisSecond > 67) SleepMs(1);
}

void ReadMouse() {
  if (!PlatformWindowInFront()) return;
  int x, y;
  PlatformGetCursor(x, y);
  // Recentring the cursor at (100, 100) makes the next read an offset from that point, which
  // UpdatePointer treats as movement.
  PlatformSetCursor(100, 100);
  UpdatePointer(x, y);
}

// One frame of the loop, in the fixed order the game's timing relies on.
void RunFrame() {
  framesThisSecond += 1;
  StepFrameClock(TickCount());
  SetVSync(0);
  if (harnessOptions.emptyFrames)
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);  // the benchmarks' baseline
  else
    DrawFrame();
  HarnessAfterDraw();
  PlatformSwapBuffers();
  if (musicEnabled) UpdateMusic();
  ThrottleFrameRate();
  ReadMouse();
  if (keys[27])
    HandleEscape();
  else
    HandleKeys();
  HandleLeaveModeRequest();
}

}  // namespace

void ResetMainLoopState() {
  memset(keys, 0, sizeof keys);
  leftButton = rightButton = middleButton = quitRequested = 0;
  startTick = gameClock = 0;
  frameTime = 0;
  framesThisSecond = 0;
  fps = 40;
  mousePos = {0, 0};
  pointerX = pointerY = 0;
  pointerYUp = 30;
  mouseSensitivity = 10;
  menuKeyboardMode = 0;
  missionSeconds = 0;
  playStartTick = 0;
}

// Example at fps 40: elapsed 1100, gameClock 1000 gives raw 100 and frameTime 95; below 30 fps it
// is sqrt(101) * 7.15, about 71.9.
void StepFrameClock(uint32_t now) {
  // The elapsed time is taken modulo 2^32 (the tick wraps after 49 days), and
  // the step never goes negative even if gameClock were ahead of it.
  int64_t raw = int64_t(uint32_t(now - startTick)) - int64_t(gameClock);
  if (raw < 0) raw = 0;
  if (fps >= 30)
    frameTime = float(double(raw) * 0.95);
  else
    frameTime = float(std::sqrt(double(raw) * 1.01) * 7.15);
  uint32_t t = uint32_t(now - startTick);
  // gameClock moves halfway toward the elapsed time, 1000 and 1100 giving 1050; the 64-bit sum
  // cannot overflow.
  gameClock = uint32_t((uint64_t(gameClock) + t) >> 1);
}

// In the end credits only fps and the title change; otherwise an unpaused second adds to
// missionSeconds and a paused one in space mode pushes playStartTick on by 1000.
void OnSecondTimer() {
  int32_t counted = framesThisSecond;
  fps = uint16_t(counted);
  framesThisSecond = 0;
  char title[64];
  snprintf(title, sizeof title, "Halvora game 2007   [%d FPS]", int(counted));
  PlatformSetTitle(title);
  if (menuState == kEndCredits) return;
  if (!paused) missionSeconds += 1;
  if (paused && gameMode == kSpaceMode) playStartTick += 1000;
  if (!paused && menuState == kPlaying && gameMode == kSpaceMode) SpaceTick();
}

void UpdatePointer(int x, int y) {
  mousePos = {x, y};
  // Each 14 pixels of offset move the pointer one unit, so x = 128 moves it 2 right; it is then
  // clamped to 0-40 by 0-30.
  pointerX += float(x - 100) / 14.0f;
  pointerY += float(y - 100) / 14.0f;
  // Keyboard mode ends only when both coordinates moved off 100.
  if (x != 100 && y != 100) menuKeyboardMode = 0;
  pointerX = std::fmin(std::fmax(pointerX, 0.0f), 40.0f);
  pointerY = std::fmin(std::fmax(pointerY, 0.0f), 30.0f);
  pointerYUp = 30.0f - pointerY;

  // Planet look on the player character, once planet mode has one.
  if (menuState != kPlaying || gameMode != kPlanetMode || paused || characters.empty()) return;
  TPostava& player = characters[0];
  if (player.alive)
    player.yaw += float(x - 100) / 100.0f * float(mouseSensitivity) * 1.0f / (aimZoom / 10.0f + 1.0f);
  // camYaw shifts by the same 360 so the camera keeps its angle to the player while yaw stays
  // within 0 to 360.
  if (player.yaw >= 360) {
    player.yaw -= 360;
    camYaw -= 360;
  }
  if (player.yaw < 0) {
    player.yaw += 360;
    camYaw += 360;
  }
  if (player.alive) player.pitch -= float(100 - y) / 100.0f * float(mouseSensitivity);
  player.pitch = std::fmin(std::fmax(player.pitch, -70.0f), 70.0f);
}

void HandleEscape() {
  if (menuState == kEndCredits) {
    RestartLogoTransition();
    return;
  }
  if (spaceMapOpen) {
    spaceMapOpen = 0;
    paused = 0;
  } else if (menuState == kPlaying) {
    inGameMenuOpen = !inGameMenuOpen;
    textEntryActive = 0;
    paused = inGameMenuOpen;
  } else {
    // Outside play the in-game menu stays as it is: toggling it here would
    // leave it open (and the game paused) when the next game starts.
    textEntryActive = 0;
  }
  // Cleared so the press is handled once; a later key-down message must set it again.
  keys[27] = 0;
}

void HandleLeaveModeRequest() {
  if (!leaveModeRequested) return;
  switch (gameMode) {
    case kSpaceMode: gameMode = kLeaveSpace; break;
    case kPlanetMode: gameMode = kLeavePlanet; break;
    case kHangarMode: gameMode = kLeaveHangar; break;
    default: break;
  }
  menuSelection = 0;
  menuLevel = 0;
  // Escape, both arrows and the fire key are cleared so a held key does not act in the next mode.
  keys[27] = keys[38] = keys[40] = 0;
  keys[playerShip.fireKey] = 0;
  leaveModeRequested = 0;
}

void HandleWindowMessage(const PlatformMessage& m) {
  switch (m.kind) {
    case MessageKind::Size: ResizeView(m.a, m.b); break;
    // Close becomes a Quit message with code 0, which RunGame takes as its exit code on the next
    // pass.
    case MessageKind::Close: PlatformPostMessage({MessageKind::Quit, 0}); break;
    case MessageKind::KeyDown:
      if (m.a >= 0 && m.a < 256) keys[m.a] = 1;
      break;
    case MessageKind::KeyUp:
      if (m.a >= 0 && m.a < 256) {
        keys[m.a] = 0;
        ReleaseKeyTwin(m.a);
      }
      break;
    case MessageKind::ButtonDown:
    case MessageKind::ButtonUp: {
      uint8_t down = m.kind == MessageKind::ButtonDown;
      if (m.a == kLeftButton) leftButton = down;
      if (m.a == kRightButton) rightButton = down;
      if (m.a == kMiddleButton) middleButton = down;
      break;
    }
    case MessageKind::Timer:
      if (m.a == 1) OnSecondTimer();
      break;
    case MessageKind::Quit: break;
  }
}

void ResizeView(int width, int height) {
  if (height <= 0) height = 1;
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(45.0, double(width) / double(height), 0.1, 200.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

int RunGame() {
  // Declining the configuration window ends the run with code 0 before any window exists.
  if (!RunConfigWindow()) return 0;
  quitRequested = leftButton = rightButton = 0;
  fps = 40;
  if (!CreateGameWindow(screenWidth, screenHeight, !harnessOptions.windowed, colorDepth)) return 0;
  startTick = TickCount();

  int exitCode = 0;
  while (!quitRequested) {
    HarnessBeforePass();
    PlatformMessage m;
    // One message per pass, and frames run only with the queue empty, so each frame sees every key
    // change queued before it.
    if (PlatformPeekMessage(m)) {
      if (m.kind == MessageKind::Quit) {
        quitRequested = 1;
        exitCode = m.a;
      } else {
        HandleWindowMessage(m);
      }
      continue;
    }
    RunFrame();
    HarnessAfterFrame();
  }
  DestroyGameWindow(false);
  WriteTimingFile();
  return exitCode;
}
