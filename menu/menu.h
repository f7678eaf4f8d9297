// The menus: main list, play menu, options, credits and the in-game menu.
#pragma once

#include <cstdint>

extern uint8_t menuLevel;           // 0 main list, 1 play menu, 2 options, 3 credits
extern uint8_t menuSelection;       // item under the pointer or chosen by keys; 246 none
extern uint8_t subScreenShown;      // the play menu's right half
extern uint8_t subScreenRequested;

void MainMenuFrame();
void InGameMenu();
