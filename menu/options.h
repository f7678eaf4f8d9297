// The options level of the main menu: language, particles, background
// effects, sound and music volume. Changes take effect at once; the settings
// file is written by the language switch and when the level is left.
#pragma once

#include <cstdint>

// Options items, in menu order.
enum : uint8_t {
  kOptionLanguage = 0,
  kOptionParticles = 1,
  kOptionBackground = 2,
  kOptionSound = 3,
  kOptionMusic = 4,
  kOptionBack = 5,
};

// Level 2 of the main menu, every frame.
void OptionsLevel();

// The item's left click (also Enter) and right click.
void OptionLeftClick(uint8_t item);
void OptionRightClick(uint8_t item);
// Left (delta 255) or Right (delta 1) on the item: particles wrap around,
// volumes stop at 0 and 100.
void OptionStep(uint8_t item, uint8_t delta);
