// Planet mode: the ground fight on a map.
//
// The main loop and DrawFrame reach planet mode only through these entry
// points; planet mode itself is still to be built.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// A character of the planet map. Character 0 is the player; the main loop's
// mouse step turns its view.
struct TPostava {
  uint8_t alive = 0;
  float yaw = 0;    // degrees, kept in [0, 360)
  float pitch = 0;  // degrees, clamped to [-70, 70]
};

// Sized by LoadPlanet, emptied by UnloadPlanet.
extern std::vector<TPostava> characters;
extern float camYaw;   // the planet camera's yaw, follows the player's turns
extern float aimZoom;  // 0..30; the frame's field of view is 45 - aimZoom

void LoadPlanet(std::string_view mapFolder);
void UnloadPlanet();
void PlanetFrame();
// Adds a message to the player's message list of the planet HUD.
void PushPlayerMessage(std::string_view text, uint8_t allowRepeat, uint8_t highlight,
                       float duration);
