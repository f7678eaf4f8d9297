#include "menu/start_screens.h"

// Owned by the start screens for the whole run.
TSeznamMap planetList;
uint8_t tutorial = 1;
uint8_t shipChoice = 0;
uint8_t directPlanetStart = 0;

// The start screens are not built yet; the play menu already calls them.
void ReadPlanetList(const std::string&) {}
void NewGameScreen() {}
void SpaceBattleScreen() {}
void PlanetBattleScreen() {}
bool PickedPlanetMap(std::string&) { return false; }
