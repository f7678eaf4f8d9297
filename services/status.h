// The player's status record: everything the player carries between modes
// (ship condition and upgrades, money, weapons, position in the galaxy, story
// step, hangar and planet map), its new-game values, the per-episode start
// file "SAVE\<arrivalCode>\status.dat" and the two best-score files
// "SAVE\space.top" and "SAVE\planet.top".
#pragma once

#include <cstdint>
#include <string>

// One weapon slot of the ship; 12 bytes in memory and in saved games, where
// the padding travels as it is held.
struct TWeaponSlot {
  int16_t ammo = 0;
  int16_t ammoMax = 0;
  float charge = 0;   // set to 0 on purchase
  uint8_t type = 0;   // 0..3, 255 = empty
  uint8_t pad[3] = {};
};
static_assert(sizeof(TWeaponSlot) == 12, "weapon slots are 12-byte blocks in saved games");

// Fields in the order the game declares them; widths are exact.
struct TStatus {
  uint8_t currentSystem = 0;   // solar system the player is in
  uint16_t hull = 0;           // hull points, at most hullBase + hullBonus
  uint8_t hullBase = 0;        // from the fitted hull: 25, 30, 45 or 70
  uint8_t hullBonus = 0;       // hull upgrades, +8 each, at most 32
  uint32_t money = 0;
  uint8_t rangeBase = 0;       // jump range of the fitted drive: 20, 23, 26, 29
  uint8_t rangeBonus = 0;      // range upgrades, +3 each
  uint8_t extraByte = 0;       // carried by status.dat and saved games only
  float energy = 0;            // shield energy 0..100
  float damageFactor = 0;      // share of damage taken, down to 0.4
  uint16_t storyStep = 0;      // step of the story script; 65531 = picked planet map
  float regenBase = 0;         // regeneration of the fitted component
  float regenBonus = 0;        // regeneration upgrades
  uint8_t ammoMultiplier = 0;  // 1..6; each step doubles every slot's maximum
  float weaponPower = 0;       // weapon power factor
  TWeaponSlot weapons[5];
  uint8_t selectedWeapon = 0;  // 0..4, 255 = none
  char planetTitle[51] = {};   // zero-padded name of the current planet
  float effectTimer = 0;       // money flash of the status bar
  uint8_t jumpTarget = 0;      // system chosen on the galaxy map, 255 = none
  uint8_t dockedPlanet = 0;    // planet docked at, 255 = none
  uint8_t jumpDestination = 0; // system being jumped to
  std::string hangarName;      // planet whose hangar is visited
  float spaceFactor = 0;       // landing zoom of the ship model, 0..1
  std::string mapFolder;       // planet map to load, such as "planet\vycvik\"
  uint8_t returnToHangar = 0;  // after the planet go to the hangar, not the menu
};

// The record and the values beside it. Owned by this module; every mode reads
// and changes them directly. The menus reset `status` with NewStatus when a
// game starts; the saved-game loader does the same before it reads a save.
extern TStatus status;
extern uint8_t difficulty;   // 0..2; 1 at start
extern uint8_t arrivalCode;  // how the current mode was entered; 255 at start
extern uint32_t bestScore;   // the value of the best-score files

// The new-game values, money from `difficulty` (0, 1, 2 give 16800, 12800,
// 9800; a value above 2 counts as 2). storyStep, planetTitle, hangarName and mapFolder are left as they
// are: the menus set them after this call.
void NewStatus(TStatus& s);

// Reads the 14-byte episode start file "SAVE\" + arrivalCode + "\status.dat"
// into its fields (currentSystem, the low two bytes of energy, money,
// extraByte, range, hull). A missing or short file changes nothing and gives
// false.
bool ReadStatusFile(TStatus& s);

// Sets bestScore from "SAVE\planet.top" (planet) or "SAVE\space.top". A
// missing or short file, or a position outside 0..24, gives 0 and false.
bool ReadBestScore(bool planet);
// Writes bestScore into that file at a fresh random position among fresh
// random filler. False when the file could not be written.
bool WriteBestScore(bool planet);

// One "name value" line per field of the record, by field name (weapons as
// weapons[0].ammo, weapons[0].ammoMax, ...); texts in UTF-8, floats with
// enough digits to read back the same value. For the harness's state dump.
std::string StatusDumpLines(const TStatus& s);
