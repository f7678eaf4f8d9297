// Space mode: the player's ship, the solar system, combat and the galaxy map.
//
// The main loop and DrawFrame reach space mode only through these entry
// points. Space mode itself is still to be built: until then the entry
// points keep their places in the frame and do nothing.
#pragma once

#include <cstdint>

#include "space/particles.h"

// The player's ship record; created at start-up with all fields 0 and the
// six control keys, placed by LoadSpace.
struct TShip {
  float x, y, z;
  float vx, vy;
  float previousVx, previousVy;
  float heading;
  float reload;
  float spare;  // set to 0 at start-up, unused in flight
  int16_t bubble;
  uint8_t model;
  uint8_t thrustKey, reverseKey, leftKey, rightKey, fireKey, actionKey;
  uint8_t destroyed;
};

extern TShip playerShip;
// The space mode's five particle objects (sparks, trails, smoke, flashes),
// made at start-up and kept for the whole run.
extern TPartOBJ spaceParticles[5];
extern uint8_t spaceMapOpen;  // the galaxy map is shown (and the game paused)

// Start-up: the ship record with its keys (thrust Up, reverse Down, action
// right Shift, fire Ctrl, right Right, left Left).
void InitSpaceRecords();
// Start-up: the five particle objects with their slot counts and scales.
void InitSpaceParticles();
void FreeSpaceParticles();
void SetShipKeys(TShip& ship, uint8_t thrust, uint8_t reverse, uint8_t action, uint8_t fire,
                 uint8_t right, uint8_t left);

void LoadSpace();
void UnloadSpace();
void DrawSpaceFrame();
void EmitExhaust();
void UpdateSpace();
void WatchPlayerDeath();
void DrawSpaceOverlay();
// The once-a-second update of space mode (the main loop's timer step).
void SpaceTick();
// Name of planet `index` of the current solar system (code page 1250); empty
// when there is no such planet.
const char* PlanetNameOfCurrentSystem(uint8_t index);
