// The pictures of the start-up textures, one painter each. Sizes and layouts
// are the ones the game's drawing code relies on (noted at each painter).
#pragma once

#include "tools/gen/image_write.h"

// Sprites and effects (textures_content.cpp).
Picture PaintParticle();         // 64 × 64, white, alpha: one soft spark per half
Picture PaintSmoke();            // 128 × 128, soft cloudy puff with alpha
Picture PaintGalaxyIcon();       // 64 × 64, spiral galaxy with alpha
Picture PaintNebula();           // 512 × 512, tiles seamlessly
Picture PaintStarfield();        // 512 × 512, sparse stars, tiles seamlessly
Picture PaintExplosion();        // 256 × 256, fiery burst on black
Picture PaintGlow();             // 128 × 128, radial white to black
Picture PaintSkyReflection();    // 128 × 128, sphere map of a sky
Picture PaintSpaceReflection();  // 256 × 256, sphere map of space with a planet
Picture PaintStarAtlas();        // 256 × 512, 4 columns × 8 rows of star sprites

// Interface pictures (textures_interface.cpp).
Picture PaintEnergyBar();     // 256 × 16: emblem at s 0..0.2, bar at s 0.2..1
Picture PaintLifeGauge();     // 64 × 128, vertical gauge, white on black
Picture PaintLogo();          // 512 × 512: title band on top 28 %, emblem below
Picture PaintButtons();       // 128 × 64: jump symbol left, close symbol right
Picture PaintBanner();        // 128 × 256, hanging banner with alpha
Picture PaintCompassArrow();  // 64 × 64, arrow to the top, with alpha
