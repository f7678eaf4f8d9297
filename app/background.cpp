#include "app/background.h"

// The background textures and the smoke particles are loaded at start-up once
// texture loading exists; until then the background stays black.
void DrawBackgroundLayers(float, float, float, float) {}
