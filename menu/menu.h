// The menus: the main menu's four levels (main list, play menu, options,
// credits) with their fades and keyboard navigation, and the in-game menu
// (continue, save, leave) that Escape opens while a game runs.
//
// Everything is drawn in the 40 x 30 virtual screen (y upwards) and driven by
// pointerX / pointerYUp, leftButton / rightButton and the keys Up, Down,
// Left, Right and Enter of the main loop.
//
// The state below is module-level and lives for the whole run; ResetMenus
// puts back the start values (tests). Start-up leaves menuLevel 0 with
// levelFade 0.1, so the main list fades in after the logo.
#pragma once

#include <cstdint>
#include <string_view>

#include "space/particles.h"

extern uint8_t menuLevel;           // 0 main list, 1 play menu, 2 options, 3 credits
extern uint8_t menuSelection;       // item under the pointer or chosen by keys; 246 none
extern uint8_t menuDelta;           // this frame's Left (255) or Right (1); 0 otherwise
extern float levelFade;             // the level's opacity is |levelFade|; -1 starts a fade-out
extern uint8_t itemImmediate[6];    // 1: the level handles the item's click or Enter itself
extern uint8_t subScreenShown;      // the play menu's right half: 0/255 picture, 1 new game,
                                    // 2 load game, 3 space battle, 4 planet battle
extern uint8_t subScreenRequested;  // the screen the right half switches to
extern float subFade;               // the right half's opacity is |subFade|
extern uint8_t hoveredItem;         // item under the pointer inside a start screen; 255 none
extern uint32_t levelPicture;       // picture of the current level; 0 none
extern float inGameSlide;           // slide-in of the in-game menu, 0..1
extern TPartOBJ menuParticles;      // the smoke column beside the banner (20 slots)

inline constexpr uint8_t kNoSelection = 246;

// Start-up, once the OpenGL context exists: builds the menu smoke object.
void InitMenus();
// Shut-down: frees the smoke object and the level picture.
void FreeMenus();
// Back to the start values (tests); frees the level picture.
void ResetMenus();

// One frame of the main menu (menuState 1): backdrop, the current level, the
// smoke, the click and Enter rule and the navigation keys.
void MainMenuFrame();
// The click and Enter rule of the current level (called by MainMenuFrame).
void ActivateItem();
// Every frame of a mode: the in-game menu overlay while inGameMenuOpen.
void InGameMenu();
// The in-game menu's hover, keys and choices without drawing: continue sets
// keys[27] (the main loop then closes the menu as for Escape), save sets
// textEntryActive, leave raises leaveModeRequested and closes the menu.
void InGameMenuInput();

// Loads a level's picture (masked JPG, linear filtering) in place of the
// current one, and deletes it.
void LoadLevelPicture(const char* fileName);
void DeleteLevelPicture();
// The level picture over the right half (x 16..40), at opacity `alpha`.
void DrawLevelPicture(float alpha);

// The keys' part of a frame and the wrap of menuSelection; no drawing.
void ReadMenuKeys();
void WrapSelection(uint8_t lastItem);
// One step (+0.1) of levelFade or subFade. A fade-out from -1 lands on
// exactly 0 at its midpoint: summed in floats it would land a hair above or
// below, and a hair above would let the hover tests re-select (or the hover
// reset drop) the item being acted on in that very frame.
float StepFade(float fade);
// True in the one frame where a fade passes its midpoint.
inline bool AtFadeMidpoint(float fade) { return fade >= -0.05f && fade < 0.05f; }
// The item's hover box contains the pointer (x1 < x < x2, y1 < y < y2).
bool PointerIn(float x1, float x2, float y1, float y2);

// Text in menu coordinates: `text` at (x, y), scaled, in the colour given,
// drawn with DrawTextGlow and the glow radius. Callers multiply the alpha by
// the level's opacity themselves.
void DrawMenuText(std::string_view text, float x, float y, float scale, float r, float g, float b,
                  float a, float glow = 0.025f);
