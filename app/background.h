// The scrolling background behind space mode and the main menu: two textured
// layers and, in modes, drifting smoke puffs.
#pragma once

// scrollX, scrollY: the ship's position / 100; offsetX, offsetY: the negated
// view offsets of the space camera.
void DrawBackgroundLayers(float scrollX, float scrollY, float offsetX, float offsetY);
