// The state table of the frame dispatch, the per-frame upkeep of the status
// record, and the flash, pulse and spin.
#include <gtest/gtest.h>

#include "app/game_state.h"
#include "app/main_loop.h"
#include "menu/menu.h"
#include "services/status.h"

namespace {

class GameState : public testing::Test {
 protected:
  // Every test starts from the same state; both sub-screen markers are cleared to 0 so the table
  // test can tell whether a transition set them to 255.
  void SetUp() override {
    ResetMainLoopState();
    ResetGameState();
    NewStatus(status);
    subScreenShown = subScreenRequested = 0;
  }
};

// These are the values ResetGameState leaves; the three flash colour channels must add up to 3.
TEST_F(GameState, StartsInTheLogoTransitionPaused) {
  EXPECT_EQ(menuState, kLogoTransition);
  EXPECT_EQ(gameMode, kSpaceMode);
  EXPECT_EQ(paused, 1);
  EXPECT_FLOAT_EQ(flashColor[0] + flashColor[1] + flashColor[2], 3);
}

// Each row runs one table step. Load states enter their mode and reset the sub-screen markers.
// Leave states go on to the next load state when a flag allows it, else keep their mode and drop
// to the main menu. With both flags set, leaving the hangar goes to space. A dockedPlanet of 255
// means undocked, while 2 counts as docked.
TEST_F(GameState, TransitionStatesMoveOnAsTheTableSays) {
  struct Case {
    const char* name;
    uint8_t mode;
    uint8_t goPlanet, goSpace, docked, returnFlag;
    uint8_t modeAfter, menuAfter;
    bool subScreensReset;
  };
  const Case cases[] = {
      {"load hangar", kLoadHangar, 0, 0, 255, 0, kHangarMode, kPlaying, true},
      {"leave hangar to planet", kLeaveHangar, 1, 0, 255, 0, kLoadPlanet, kPlaying, false},
      {"leave hangar to space", kLeaveHangar, 0, 1, 255, 0, kLoadSpace, kPlaying, false},
      {"leave hangar, both flags: space wins", kLeaveHangar, 1, 1, 255, 0, kLoadSpace, kPlaying, false},
      {"leave hangar, no flag: menu", kLeaveHangar, 0, 0, 255, 0, kLeaveHangar, kMainMenu, false},
      {"load space", kLoadSpace, 0, 0, 3, 0, kSpaceMode, kPlaying, true},
      {"leave space docked", kLeaveSpace, 0, 0, 2, 0, kLoadHangar, kPlaying, false},
      {"leave space undocked", kLeaveSpace, 0, 0, 255, 0, kLeaveSpace, kMainMenu, false},
      {"load planet", kLoadPlanet, 0, 0, 255, 0, kPlanetMode, kPlaying, true},
      {"leave planet to hangar", kLeavePlanet, 0, 0, 255, 1, kLoadHangar, kPlaying, false},
      {"leave planet to menu", kLeavePlanet, 0, 0, 255, 0, kLeavePlanet, kMainMenu, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Reset per row so one row's flags and mode cannot leak into the next; goToPlanet, goToSpace
    // and returnToHangar must be 0 after every row, whichever branch ran.
    ResetGameState();
    menuState = kPlaying;
    gameMode = c.mode;
    goToPlanet = c.goPlanet;
    goToSpace = c.goSpace;
    status.dockedPlanet = c.docked;
    status.returnToHangar = c.returnFlag;
    subScreenShown = subScreenRequested = 1;
    RunModeState();
    EXPECT_EQ(gameMode, c.modeAfter);
    EXPECT_EQ(menuState, c.menuAfter);
    EXPECT_EQ(goToPlanet, 0);
    EXPECT_EQ(goToSpace, 0);
    EXPECT_EQ(status.returnToHangar, 0);
    EXPECT_EQ(subScreenShown == 255 && subScreenRequested == 255, c.subScreensReset);
    // Only loading space is checked for undocking: dockedPlanet goes from 3 to 255.
    if (c.mode == kLoadSpace) {
      EXPECT_EQ(status.dockedPlanet, 255);
    }
  }
}

// A low and a very high story step both run through a planet load, and neither may replace the map
// folder when no map was picked.
TEST_F(GameState, PlanetLoadKeepsTheMapFolderWithoutAPickedMap) {
  menuState = kPlaying;
  status.mapFolder = "planet\\ruins\\";
  for (uint16_t step : {25, 65531}) {
    status.storyStep = step;
    gameMode = kLoadPlanet;
    RunModeState();
    EXPECT_EQ(status.mapFolder, "planet\\ruins\\") << step;
  }
}

TEST_F(GameState, UpkeepClampsEnergyRunsTheMoneyFlashAndRepairsTheWeaponChoice) {
  menuState = kPlaying;
  // With frameTime 14, an effect timer of 1 drops to 0.9 in one upkeep; a negative timer and
  // negative energy are both clamped to 0.
  frameTime = 14;
  status.energy = -3;
  status.effectTimer = 1;
  UpkeepStatus();
  EXPECT_FLOAT_EQ(status.energy, 0);
  EXPECT_FLOAT_EQ(status.effectTimer, 0.9f);
  status.effectTimer = -0.5f;
  UpkeepStatus();
  EXPECT_FLOAT_EQ(status.effectTimer, 0);

  struct Case {
    uint8_t selected;
    int16_t ammo[5];
    uint8_t selectedAfter;
  };
  // The chosen slot is kept while it has ammunition, otherwise the lowest slot with ammunition is
  // chosen, and 255 means none is left anywhere.
  const Case cases[] = {
      {255, {5, 0, 0, 0, 0}, 0},     // none becomes slot 0
      {2, {0, 0, 7, 0, 0}, 2},       // the choice has ammunition: kept
      {2, {0, 0, 0, 4, 9}, 3},       // empty: the lowest slot with ammunition
      {1, {0, 0, 0, 0, 0}, 255},     // nothing anywhere: none
      {255, {0, 0, 0, 0, 1}, 4},
  };
  for (const Case& c : cases) {
    status.selectedWeapon = c.selected;
    for (int i = 0; i < 5; ++i) status.weapons[i].ammo = c.ammo[i];
    UpkeepStatus();
    EXPECT_EQ(status.selectedWeapon, c.selectedAfter) << "from " << int(c.selected);
  }

  // Outside play nothing is touched.
  menuState = kMainMenu;
  // With the menu state changed to the main menu, upkeep must leave the negative energy as it is.
  status.energy = -5;
  UpkeepStatus();
  EXPECT_FLOAT_EQ(status.energy, -5);
}

TEST_F(GameState, FlashFadesPerFrameButHoldsLateInTheJumpAndInTransitions) {
  struct Case {
    uint8_t menuState;
    float jump, level, levelAfter;
  };
  // While playing, the flash fades by 0.1 per call, but a jump time of 30 or 50 holds it while 0
  // and 600 fade. The main menu fades it even below zero (0.05 to -0.05), and the logo transition
  // holds it.
  const Case cases[] = {
      {kPlaying, 0, 1, 0.9f},
      {kPlaying, 600, 1, 0.9f},
      {kPlaying, 30, 1, 1},          // jump effect between 0 and 50: holds
      {kPlaying, 50, 1, 1},
      {kMainMenu, 0, 0.05f, -0.05f},
      {kLogoTransition, 0, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    menuState = c.menuState;
    spaceJumpTime = c.jump;
    flashLevel = c.level;
    flashColor[0] = 0.2f;
    AdvanceFlash();
    EXPECT_FLOAT_EQ(flashLevel, c.levelAfter) << int(c.menuState) << " jump " << c.jump;
    // Colour channel 0 is reset to 1.0 once the level is no longer above 0, and otherwise keeps
    // its 0.2.
    EXPECT_FLOAT_EQ(flashColor[0], c.levelAfter > 0 ? 0.2f : 1.0f);
  }
}

TEST_F(GameState, PulseStandsStillOnlyWhilePausedInAMode) {
  const struct {
    uint8_t menuState, paused;
    bool advances;
  } cases[] = {{kPlaying, 1, false}, {kPlaying, 0, true}, {kMainMenu, 1, true}, {kLogoTransition, 1, true}};
  for (const auto& c : cases) {
    menuState = c.menuState;
    paused = c.paused;
    pulsePhase = 1;
    AdvancePulse();
    EXPECT_FLOAT_EQ(pulsePhase, c.advances ? 1.2f : 1.0f);
  }
  // Past a full turn the phase wraps by 2π: 6.2 + 0.2 = 6.4, less 6.2831853, gives about 0.117.
  menuState = kMainMenu;
  pulsePhase = 6.2f;
  AdvancePulse();
  EXPECT_NEAR(pulsePhase, 6.4f - 6.2831853f, 1e-5);

  // The spin wraps at 360 degrees: 359.97 plus a step of 0.05 gives 360.02, which comes out as
  // 0.02.
  spinAngle = 359.97f;
  AdvanceSpin();
  EXPECT_NEAR(spinAngle, 0.02f, 1e-3);
}

}  // namespace
