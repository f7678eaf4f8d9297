// Start-up and shut-down: the configuration window, the game window with its
// OpenGL context, the loading of shared resources, and the teardown.
#pragma once

#include <cstdint>

// The textures every mode shares, loaded once at start-up and kept for the
// whole run; 0 where a file could not be loaded (its message box was shown).
struct TSharedTextures {
  uint32_t particle;          // spark sprite: space, planet, hangar, credits, logo
  uint32_t smoke;             // smoke puffs: background, main menu, hangar
  uint32_t galaxyIcon;        // space heads-up display
  uint32_t energy;            // ship status panel
  uint32_t nebula;            // background layer 1 and the logo
  uint32_t starfield;         // background layer 2
  uint32_t explosion;         // explosion sprite
  uint32_t lifeGauge;         // planet heads-up display
  uint32_t glow;              // glow behind menu items and markers
  uint32_t reflection;        // planet frame, sphere mapped
  uint32_t menuLogo;          // title of the main menu
  uint32_t buttons;           // space mode buttons
  uint32_t starSprites;       // space mode star atlas
  uint32_t banner;            // the main menu's waving banner (with mask)
  uint32_t objectiveArrow;    // planet heads-up display (with mask)
  uint32_t planetEnvironment; // space mode
};
extern TSharedTextures sharedTextures;
// The maker's name rendered into a texture at start-up, for the logo.
extern uint32_t logoTexture;

// Renders the maker's name into logoTexture (start-up and logo restart).
void RenderLogoTexture();

// The configuration window; true when the player accepted it.
bool RunConfigWindow();
bool CreateGameWindow(int width, int height, bool fullScreen, int bits);
void DestroyGameWindow(bool restoreDisplay);
void LoadStartupResources();
void ShowLoadingScreen();
