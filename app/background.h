// The scrolling background behind space mode and the main menu: two textured
// layers and, in modes, drifting smoke puffs.
#pragma once

// Start-up, once the shared textures are loaded; shut-down.
void InitBackgroundLayers();
void FreeBackgroundLayers();
// True when the layers are drawn in one pass (two texture units available).
bool BackgroundInOnePass();

// The smoke puffs drifting over the background in modes; made at start-up.
void InitBackgroundSmoke();
void FreeBackgroundSmoke();

// scrollX, scrollY: the ship's position / 100; offsetX, offsetY: the negated
// view offsets of the space camera.
void DrawBackgroundLayers(float scrollX, float scrollY, float offsetX, float offsetY);
