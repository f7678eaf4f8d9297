// The two state bytes that steer the whole game, the request and overlay
// flags around them, and the frame dispatch that acts on them.
//
// All of it is module-level state that lives for the whole run. Modes and
// menus never call each other: they set gameMode to a load or leave state or
// raise leaveModeRequested, and DrawFrame makes the change over the next frames.
#pragma once

#include <cstdint>
#include <string>

// menuState values.
enum : uint8_t { kPlaying = 0, kMainMenu = 1, kEndCredits = 4, kLogoTransition = 255 };
// gameMode values: the three modes and the one-frame transition states.
enum : uint8_t {
  kSpaceMode = 0,
  kPlanetMode = 1,
  kHangarMode = 2,
  kLoadHangar = 249,
  kLeaveHangar = 250,
  kLoadSpace = 251,
  kLeaveSpace = 252,
  kLoadPlanet = 253,
  kLeavePlanet = 254,
};

extern uint8_t menuState;
extern uint8_t gameMode;
extern uint8_t paused;
extern uint8_t inGameMenuOpen;
extern uint8_t textEntryActive;
extern uint8_t saveSlot;
extern uint8_t saveRequested;
extern uint8_t loadRequested;
extern uint8_t leaveModeRequested;
extern uint8_t goToPlanet;
extern uint8_t goToSpace;
extern uint8_t pointerVisible;
extern float flashColor[3];
extern float flashLevel;
extern float spaceJumpTime;
extern float pulsePhase;
extern float spinAngle;
extern float spaceZoom;
extern std::string statusMessage;  // code page 1250

// Puts every variable above back to its value at program start.
void ResetGameState();

// One frame: projection, the states' frames, loaders and unloaders, the
// overlays and the per-frame upkeep. Called by the main loop between the
// timing step and the buffer swap.
void DrawFrame();

// The pieces of DrawFrame that need no drawing, so they can be tested alone.
void RunModeState();    // dispatch on gameMode while playing (the state table)
void UpkeepStatus();    // per-frame clamps and weapon-slot repair of the status record
void AdvanceFlash();    // the flash fade after drawing the flash quad
void AdvancePulse();    // pulsePhase, unless paused in a mode
void AdvanceSpin();     // spinAngle
