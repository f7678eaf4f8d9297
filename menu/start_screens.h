// The play menu's three game start screens (new game, space battle, planet
// battle) and the planet list they pick maps from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The planet list "planet\list.ini".
struct TSeznamMap {
  std::vector<std::string> names;
  std::vector<std::string> folders;
  uint8_t count = 0;
  uint8_t current = 0;
};
extern TSeznamMap planetList;
extern uint8_t tutorial;           // the new game starts on the training map
extern uint8_t shipChoice;         // space battle ship: 0, 2 or 4
extern uint8_t directPlanetStart;  // a planet game started straight from the menu

void ReadPlanetList(const std::string& gamePath);
void NewGameScreen();
void SpaceBattleScreen();
void PlanetBattleScreen();

// For the load-planet state: the folder of the map just picked on the planet
// battle screen; false when the game did not start there or the pick is not
// a valid list entry.
bool PickedPlanetMap(std::string& folder);
