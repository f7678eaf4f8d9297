#include "planet/planet.h"

// Owned by planet mode; live between LoadPlanet and UnloadPlanet, except
// aimZoom, which decays by itself and is never reset.
std::vector<TPostava> characters;
float camYaw = 0;
float aimZoom = 0;

// The planet mode is not built yet; these keep the frame's calls in place.
void LoadPlanet(std::string_view) {}
void UnloadPlanet() { characters.clear(); }
void PlanetFrame() {}
void PushPlayerMessage(std::string_view, uint8_t, uint8_t, float) {}
