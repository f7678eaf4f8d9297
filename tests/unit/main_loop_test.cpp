// Frame timing, the once-a-second step, the pointer and planet look, Escape,
// the leave-mode request and the key twins, driven with a fake clock.
#include <gtest/gtest.h>

#include <cmath>

#include "app/game_state.h"
#include "app/main_loop.h"
#include "menu/menu.h"
#include "planet/planet.h"
#include "platform/clock.h"
#include "space/space.h"

namespace {

class MainLoop : public testing::Test {
 protected:
  void SetUp() override {
    ResetMainLoopState();
    ResetGameState();
    InitSpaceRecords();
    spaceMapOpen = 0;
    characters.clear();
    aimZoom = 0;
    camYaw = 0;
  }
  void TearDown() override { characters.clear(); }
};

TEST_F(MainLoop, FrameTimeFollowsTheLinearOrDampedRule) {
  struct Case {
    uint16_t fps;
    uint32_t gameClockBefore;
    uint32_t now;  // startTick is 1000
    float frameTime;
    uint32_t gameClockAfter;
  };
  const Case cases[] = {
      {40, 0, 1020, 19.0f, 10},                                    // start: fps 40, linear
      {30, 0, 1100, 95.0f, 50},                                    // exactly 30: still linear
      {29, 0, 1100, float(std::sqrt(101.0) * 7.15), 50},           // below 30: damped
      {29, 500, 1500, 0.0f, 500},                                  // clock caught up: no step
      {40, 900, 1500, 0.0f, 700},                                  // clock ahead: never negative
      {10, 0, 1000 + 60000, float(std::sqrt(60600.0) * 7.15), 30000},  // long stall, slow second
  };
  for (const Case& c : cases) {
    ResetMainLoopState();
    startTick = 1000;
    fps = c.fps;
    gameClock = c.gameClockBefore;
    StepFrameClock(c.now);
    EXPECT_NEAR(frameTime, c.frameTime, 1e-3) << "fps " << c.fps << " now " << c.now;
    EXPECT_EQ(gameClock, c.gameClockAfter) << "fps " << c.fps << " now " << c.now;
  }
}

TEST_F(MainLoop, SteadyRunGivesAStepOfTwiceTheFrameInterval) {
  startTick = 5000;
  for (uint32_t now = 5010; now <= 5000 + 10 * 100; now += 10) StepFrameClock(now);
  EXPECT_NEAR(frameTime, 19.0f, 0.01f);
  EXPECT_EQ(gameClock, 990u);  // trails the elapsed 1000 ms by one interval
}

TEST_F(MainLoop, TickWrapAroundKeepsTheStepSmall) {
  startTick = 0xFFFFFF00u;
  gameClock = 0;
  StepFrameClock(0x100u);  // 512 ms later, across the wrap
  EXPECT_NEAR(frameTime, 512 * 0.95f, 1e-3);
  EXPECT_EQ(gameClock, 256u);
}

TEST_F(MainLoop, SecondTimerCountsFramesAndPlayTime) {
  struct Case {
    uint8_t menuState, gameMode, paused;
    uint32_t missionSeconds;
    int64_t playStartTick;
  };
  const Case cases[] = {
      {kPlaying, kSpaceMode, 0, 1, 0},
      {kPlaying, kSpaceMode, 1, 0, 1000},  // paused time in space does not count as play
      {kPlaying, kPlanetMode, 1, 0, 0},
      {kMainMenu, kSpaceMode, 0, 1, 0},
      {kEndCredits, kSpaceMode, 1, 0, 0},  // the credits stop after counting frames
  };
  for (const Case& c : cases) {
    ResetMainLoopState();
    menuState = c.menuState;
    gameMode = c.gameMode;
    paused = c.paused;
    framesThisSecond = 57;
    OnSecondTimer();
    EXPECT_EQ(fps, 57);
    EXPECT_EQ(framesThisSecond, 0);
    EXPECT_EQ(missionSeconds, c.missionSeconds) << int(c.menuState) << "/" << int(c.gameMode);
    EXPECT_EQ(playStartTick, c.playStartTick) << int(c.menuState) << "/" << int(c.gameMode);
  }
}

TEST_F(MainLoop, PointerMovesClampsAndLeavesKeyboardModeOnlyOnBothAxes) {
  struct Case {
    float startX, startY;
    int x, y;
    float endX, endY;
    uint8_t keyboardModeAfter;
  };
  const Case cases[] = {
      {20, 15, 114, 100, 21, 15, 1},   // horizontal only: keyboard mode stays
      {20, 15, 100, 72, 20, 13, 1},    // vertical only: stays
      {20, 15, 128, 86, 22, 14, 0},    // both axes: cleared
      {39, 1, 200, 0, 40, 0, 0},       // clamped at the edges
      {1, 29, 0, 300, 0, 30, 0},
  };
  for (const Case& c : cases) {
    pointerX = c.startX;
    pointerY = c.startY;
    menuKeyboardMode = 1;
    UpdatePointer(c.x, c.y);
    EXPECT_FLOAT_EQ(pointerX, c.endX) << c.x << "," << c.y;
    EXPECT_FLOAT_EQ(pointerY, c.endY) << c.x << "," << c.y;
    EXPECT_FLOAT_EQ(pointerYUp, 30 - c.endY);
    EXPECT_EQ(menuKeyboardMode, c.keyboardModeAfter) << c.x << "," << c.y;
    EXPECT_EQ(mousePos.x, c.x);
    EXPECT_EQ(mousePos.y, c.y);
  }
}

TEST_F(MainLoop, PlanetLookTurnsWrapsAndClampsThePlayer) {
  menuState = kPlaying;
  gameMode = kPlanetMode;
  paused = 0;
  characters.resize(1);
  TPostava& p = characters[0];
  p.alive = 1;

  p.yaw = 355;
  camYaw = 355;
  UpdatePointer(200, 100);  // +100 px at sensitivity 10: +10 degrees
  EXPECT_NEAR(p.yaw, 5, 1e-4);
  EXPECT_NEAR(camYaw, -5, 1e-4);

  p.yaw = 2;
  UpdatePointer(50, 100);
  EXPECT_NEAR(p.yaw, 357, 1e-4);

  aimZoom = 10;  // zoomed: half the turn
  p.yaw = 100;
  UpdatePointer(200, 100);
  EXPECT_NEAR(p.yaw, 105, 1e-4);

  p.pitch = 65;
  UpdatePointer(100, 200);  // pitch -= (100 - 200) / 100 * 10
  EXPECT_FLOAT_EQ(p.pitch, 70);
  UpdatePointer(100, 0);
  EXPECT_FLOAT_EQ(p.pitch, 60);

  // A dead player does not turn, but the wrap and the clamp still hold.
  p.alive = 0;
  p.yaw = 370;
  p.pitch = -90;
  UpdatePointer(300, 0);
  EXPECT_NEAR(p.yaw, 10, 1e-4);
  EXPECT_FLOAT_EQ(p.pitch, -70);

  // Paused: the view stays.
  p.alive = 1;
  paused = 1;
  p.yaw = 50;
  UpdatePointer(300, 100);
  EXPECT_FLOAT_EQ(p.yaw, 50);
}

TEST_F(MainLoop, PlanetLookWithoutCharactersIsSkipped) {
  menuState = kPlaying;
  gameMode = kPlanetMode;
  paused = 0;
  UpdatePointer(300, 300);  // must not touch a character that does not exist
  EXPECT_FLOAT_EQ(pointerX, 14.285714f);
}

TEST_F(MainLoop, EscapeTogglesTheInGameMenuOnlyWhilePlaying) {
  struct Case {
    uint8_t menuState, mapOpen, menuOpen, paused;
    uint8_t menuOpenAfter, pausedAfter, mapOpenAfter;
  };
  const Case cases[] = {
      {kPlaying, 0, 0, 0, 1, 1, 0},   // opens the in-game menu and pauses
      {kPlaying, 0, 1, 1, 0, 0, 0},   // closes it again
      {kPlaying, 1, 0, 1, 0, 0, 0},   // the galaxy map closes first
      {kMainMenu, 0, 0, 0, 0, 0, 0},  // in the menus nothing is left open for the next game
  };
  for (const Case& c : cases) {
    menuState = c.menuState;
    spaceMapOpen = c.mapOpen;
    inGameMenuOpen = c.menuOpen;
    paused = c.paused;
    textEntryActive = 1;
    keys[27] = 1;
    HandleEscape();
    EXPECT_EQ(inGameMenuOpen, c.menuOpenAfter) << int(c.menuState) << int(c.mapOpen) << int(c.menuOpen);
    EXPECT_EQ(paused, c.pausedAfter) << int(c.menuState) << int(c.mapOpen) << int(c.menuOpen);
    EXPECT_EQ(spaceMapOpen, c.mapOpenAfter);
    EXPECT_EQ(keys[27], 0);
    if (!c.mapOpen) {
      EXPECT_EQ(textEntryActive, 0);
    }
  }
}

TEST_F(MainLoop, LeaveRequestPicksTheModesLeaveState) {
  struct Case {
    uint8_t mode, next;
  };
  const Case cases[] = {{kSpaceMode, kLeaveSpace},
                        {kPlanetMode, kLeavePlanet},
                        {kHangarMode, kLeaveHangar},
                        {kLoadPlanet, kLoadPlanet}};
  for (const Case& c : cases) {
    gameMode = c.mode;
    leaveModeRequested = 1;
    menuSelection = 3;
    menuLevel = 1;
    keys[27] = keys[38] = keys[40] = keys[17] = keys[65] = 1;
    HandleLeaveModeRequest();
    EXPECT_EQ(gameMode, c.next);
    EXPECT_EQ(leaveModeRequested, 0);
    EXPECT_EQ(menuSelection, 0);
    EXPECT_EQ(menuLevel, 0);
    EXPECT_EQ(keys[27] + keys[38] + keys[40] + keys[17], 0);  // Ctrl is the ship's fire key
    EXPECT_EQ(keys[65], 1);
  }
  // Without a request nothing changes.
  gameMode = kSpaceMode;
  HandleLeaveModeRequest();
  EXPECT_EQ(gameMode, kSpaceMode);
}

TEST_F(MainLoop, ReleasingAKeyReleasesItsTwinOnlyWhilePlaying) {
  struct Case {
    uint8_t menuState, textEntry;
    int released, twin;
    uint8_t twinAfter;
  };
  const Case cases[] = {
      {kPlaying, 0, 37, 65, 0}, {kPlaying, 0, 65, 37, 0}, {kPlaying, 0, 40, 83, 0},
      {kPlaying, 0, 87, 38, 0}, {kPlaying, 0, 39, 68, 0}, {kPlaying, 1, 37, 65, 1},
      {kMainMenu, 0, 38, 87, 1},
  };
  for (const Case& c : cases) {
    menuState = c.menuState;
    textEntryActive = c.textEntry;
    keys[c.released] = keys[c.twin] = 1;
    HandleWindowMessage({MessageKind::KeyUp, c.released});
    EXPECT_EQ(keys[c.released], 0);
    EXPECT_EQ(keys[c.twin], c.twinAfter) << c.released << " in state " << int(c.menuState);
    keys[c.twin] = 0;
  }
}

TEST_F(MainLoop, WindowMessagesSetInputFlags) {
  HandleWindowMessage({MessageKind::KeyDown, 13});
  EXPECT_EQ(keys[13], 1);
  HandleWindowMessage({MessageKind::KeyDown, 300});  // out of range: ignored
  HandleWindowMessage({MessageKind::ButtonDown, kLeftButton});
  HandleWindowMessage({MessageKind::ButtonDown, kMiddleButton});
  EXPECT_EQ(leftButton, 1);
  EXPECT_EQ(middleButton, 1);
  EXPECT_EQ(rightButton, 0);
  HandleWindowMessage({MessageKind::ButtonUp, kLeftButton});
  EXPECT_EQ(leftButton, 0);
  framesThisSecond = 12;
  HandleWindowMessage({MessageKind::Timer, 1});
  EXPECT_EQ(fps, 12);
}

}  // namespace
