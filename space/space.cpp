#include "space/space.h"

// Owned by space mode for the whole run.
TShip playerShip{};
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
