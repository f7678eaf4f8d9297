#include "app/logo.h"

#include <GL/gl.h>

#include "app/game_state.h"
#include "app/main_loop.h"
#include "menu/menu.h"
#include "platform/clock.h"

// Owned by the logo transition; reset when it restarts.
uint8_t transitionStage = 0;

namespace {
// 2 while the closing chord is still to be played, 1 once it played.
uint32_t transitionSoundMark = 2;

bool SkipKeyDown() { return keys[27] || keys[32] || keys[13]; }
}  // namespace

void LogoFrame() {
  const uint32_t t = gameClock;
  pointerX = 20;
  pointerY = 15;
  pointerYUp = 15;

  if (transitionStage < 5) {
    // The first frames after start are plain black.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    transitionStage += 1;
  }
  if (t < 2000) transitionSoundMark = 2;
  if (t > 6800) flashLevel = float(t - 6800) / 700.0f;
  if (t > 6700 && transitionSoundMark == 2) transitionSoundMark = 1;

  if (SkipKeyDown() || t > 7500) {
    keys[27] = keys[32] = keys[13] = 0;
    menuState = kMainMenu;
    flashLevel = 1;  // the menu starts from a full white flash
    menuSelection = 0;
  }
}

void RestartLogoTransition() {
  keys[27] = 0;
  menuState = kLogoTransition;
  transitionStage = 5;
  startTick = TickCount() - 1000;
  gameClock = 1000;
}

// The end credits are reached only from the end of the campaign script.
void EndCreditsFrame() {}
