#include "menu/menu.h"

// Owned by the menus for the whole run.
uint8_t menuLevel = 0;
uint8_t menuSelection = 0;
uint8_t subScreenShown = 0;
uint8_t subScreenRequested = 0;

// The menu screens are not built yet; these keep the frame's calls in place.
void MainMenuFrame() {}
void InGameMenu() {}
