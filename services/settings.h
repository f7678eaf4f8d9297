// The user settings and their file, "settings.ini" in the game folder.
//
// The file is positional: fourteen lines in a fixed order, comment lines and
// value lines alternating, code page 1250 text with CR LF line ends. It is
// read once at start (before the configuration window) and written whenever
// the configuration window is accepted or an option changes.
#pragma once

#include <cstdint>
#include <string>

// The settings. Owned by this module; they hold the initial values below
// until ReadSettings runs, and ResetSettings puts those values back.
extern std::string language;      // language file name without ".lng"; "czech"
extern int8_t musicVolume;        // 0..100, 0 = music off; 80
extern int8_t soundVolume;        // 0..100, 0 = sounds off; 80
extern uint8_t musicEnabled;      // cleared when musicVolume is read as 0; 1
extern uint8_t soundEnabled;      // cleared when soundVolume is read as 0; 1
extern int8_t particleAmount;     // 0 minimum, 1 normal, 2 maximum; 1
extern uint8_t backgroundEffects; // effects on the background, 1 or 0; 1
extern uint8_t resolutionIndex;   // 0..3, see ApplyResolutionIndex; 0
extern uint8_t colorDepth;        // bits per pixel of the game window, 16 or 32; 0
// The game window's size, from resolutionIndex when the configuration window
// is accepted; 800 x 600 until then.
extern uint16_t screenWidth;
extern uint16_t screenHeight;

// Reads "settings.ini" into the variables above. A missing file, a missing
// line, an empty language line or a value line whose first word is no number
// puts back the initial values (colour depth 32) and writes a fresh file;
// the result is then false. Values are kept in range: volumes 0..100,
// particleAmount 0..2, resolutionIndex 0..3, a colour depth of 0 becomes 32;
// only the low byte of the background-effects value counts. A volume of 0
// clears its enabled flag; a non-zero volume leaves the flag as it was.
bool ReadSettings();

// Writes all fourteen lines from the variables, atomically (a temporary file
// renamed over the old one). False when the file could not be written.
bool WriteSettings();

// Sets screenWidth and screenHeight from resolutionIndex: 0 = 800 x 600,
// 1 = 1024 x 768, 2 = 1280 x 960, 3 = 1280 x 720. Any other index leaves them.
void ApplyResolutionIndex();

// Puts back the initial values of every variable above.
void ResetSettings();
