// The play menu's three game start screens (new game, space battle, planet
// battle) and the planet list they pick maps from.
//
// The screens are drawn by the play menu into its right half (the 40 x 30
// menu space, y upwards), with their colours multiplied by |subFade|. Each
// screen tests the pointer against its items (into hoveredItem, skipped in
// keyboard mode) and takes a click (leftButton, cleared when used) before the
// play menu's own click rule runs.
//
// Starting a game is split from the drawing: StartNewGame, StartSpaceBattle
// and StartPlanetBattle set up `status`, the story state and the game-state
// variables and choose the load state, with no OpenGL; the screens call them
// and then free what they drew with.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "assets/model3ds.h"

// The planet list "planet\list.ini". Filled by ReadPlanetList; `count` is
// the number of usable entries (0 when the list is missing or broken), and
// both arrays hold exactly `count` texts.
struct TSeznamMap {
  std::vector<std::string> names;
  std::vector<std::string> folders;
  uint8_t count = 0;
  uint8_t current = 0;
};

// Module state of the start screens, alive for the whole run.
extern TSeznamMap planetList;      // reread each time the planet battle screen opens
extern uint8_t tutorial;           // the new game starts on the training map; 1 at start
extern uint8_t shipChoice;         // space battle ship: 0, 2 or 4
extern uint8_t directPlanetStart;  // a planet game started straight from the menu
extern Model3DS previewShip;       // the space battle's turning ship; freed by its Start
extern uint32_t previewPicture;    // the current map's preview texture; 0 none
// The planet battle's starting ammunition of the five planet weapons (weapon
// 0, the pistol, is unlimited). The screen sets it every frame; planet mode
// reads it when directPlanetStart is set.
extern uint16_t planetBattleAmmo[5];

inline constexpr const char* kPlanetListFile = "planet\\list.ini";

// Reads a planet list (a game path): the count N (1..255) on the first line,
// then N pairs of lines, the map's name and its folder with a trailing
// backslash (one is added when missing). current = 0. A missing file, a count
// outside 1..255, fewer entries than the count or an empty folder leaves an
// empty list (count 0) and shows one message box naming the file. True when
// the list is usable.
bool ReadPlanetList(const std::string& gamePath);

// The play menu calls these when it switches its right half to a screen:
// the space battle's preview ship ("model\3ds\ship\ship" + shipChoice +
// ".3ds", the previous model cleared first), and the planet battle's list
// with the first map's preview (ReadPlanetList(kPlanetListFile), then
// LoadPlanetPreview).
void LoadPreviewShip();
void OpenPlanetList();
// Replaces previewPicture by the current map's folder + "nahled.jpg"
// (linear filtering); with an empty list it only deletes the old one.
void LoadPlanetPreview();
// Frees the preview ship and the preview picture (leaving the play menu,
// shut-down).
void FreeStartScreens();

// The screens, drawn by the play menu for its screens 1, 3 and 4.
void NewGameScreen();
void SpaceBattleScreen();
void PlanetBattleScreen();

// --- The screens' rules without drawing ---

// Start of a new game: the training map (gameMode 253, storyStep 0, map
// "planet\vycvik\") when `tutorial` is set, otherwise the hangar of Mars
// (gameMode 249, storyStep 12, docked at planet 3) with the welcome message.
void StartNewGame();
// Start of the endless space fight (gameMode 251, storyStep 65530).
void StartSpaceBattle();
// Start of a battle on the current list entry (gameMode 253, storyStep
// 65531, money 0). Does nothing and gives false when the list has no valid
// current entry.
bool StartPlanetBattle();

// The ship after a click on the space battle's left arrow (0 -> 2 -> 4 -> 0)
// or right arrow (0 -> 4 -> 2 -> 0).
uint8_t ShipAfterArrow(uint8_t ship, bool leftArrow);
// The list entry after an arrow: current - 1 (wrapping to the last) or
// current + 1 (wrapping to 0); 0 for an empty list.
uint8_t MapAfterArrow(const TSeznamMap& list, bool leftArrow);
// The item under a point of the menu space, 255 for none: new game 0 Start,
// 1 training box, 2..4 difficulty; space battle 0 Start, 2 and 3 the arrows;
// planet battle 0 Start, 2 and 3 the arrows, 4..6 difficulty.
uint8_t NewGameItemAt(float x, float y);
uint8_t SpaceBattleItemAt(float x, float y);
uint8_t PlanetBattleItemAt(float x, float y);

// For the load-planet state: the folder of the map just picked on the planet
// battle screen. True only once per planet battle Start and only while the
// pick is a valid list entry; any other game (a new game, a space battle, a
// loaded save) gets false and keeps its own map folder.
bool PickedPlanetMap(std::string& folder);
