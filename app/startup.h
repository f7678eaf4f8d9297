// Start-up and shut-down: the configuration window, the game window with its
// OpenGL context, the loading of shared resources, and the teardown.
#pragma once

#include <cstdint>

// The configuration window; true when the player accepted it.
bool RunConfigWindow();
bool CreateGameWindow(int width, int height, bool fullScreen, int bits);
void DestroyGameWindow(bool restoreDisplay);
void LoadStartupResources();
void ShowLoadingScreen();
