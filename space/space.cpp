#include "space/space.h"

// Owned by space mode for the whole run.
TShip playerShip{};
TPartOBJ spaceParticles[5];
uint8_t spaceMapOpen = 0;

void SetShipKeys(TShip& ship, uint8_t thrust, uint8_t reverse, uint8_t action, uint8_t fire,
                 uint8_t right, uint8_t left) {
  ship.thrustKey = thrust;
  ship.reverseKey = reverse;
  ship.actionKey = action;
  ship.fireKey = fire;
  ship.rightKey = right;
  ship.leftKey = left;
}

void InitSpaceRecords() {
  playerShip = TShip{};
  SetShipKeys(playerShip, 38, 40, 161, 17, 39, 37);
  playerShip.spare = 0;
}

void InitSpaceParticles() {
  // Slots and the largest burst one slot is ever asked for.
  const struct {
    uint16_t slots, largest;
    float scale;
  } objects[5] = {{102, 100, 2.0f}, {102, 50, 1.0f}, {101, 50, 1.0f}, {102, 5, 1.5f}, {51, 150, 0.75f}};
  for (int i = 0; i < 5; ++i) {
    InitParticles(spaceParticles[i], objects[i].slots, objects[i].largest);
    spaceParticles[i].scale = objects[i].scale;
  }
}

void FreeSpaceParticles() {
  for (TPartOBJ& object : spaceParticles) FreeParticles(object);
}

// Space flight, combat and the galaxy are not built yet; these keep the
// frame's calls in place.
void LoadSpace() {}
void UnloadSpace() {}
void DrawSpaceFrame() {}
void EmitExhaust() {}
void UpdateSpace() {}
void WatchPlayerDeath() {}
void DrawSpaceOverlay() {}
void SpaceTick() {}
const char* PlanetNameOfCurrentSystem(uint8_t) { return ""; }
