// The main menu's level pictures: the play menu's red moon over a planet
// horizon, the options' machinery disc and the credits' lit concrete wall.
// Each is 512 x 512 with an "_m.jpg" mask that fades its edges out, so the
// picture melts into the menu's background.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/gen/content.h"
#include "tools/gen/image_write.h"
#include "tools/gen/noise.h"
#include "tools/gen/paint.h"

namespace {

using namespace palette;

constexpr int kSize = 512;

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

// 1 inside, falling to 0 towards the picture's edges over a ragged band, so
// no straight border shows against the menu.
float EdgeFade(float x, float y, uint32_t seed) {
  const float u = x / kSize, v = y / kSize;
  const float edge = std::min(std::min(u, 1 - u), std::min(v, 1 - v));
  const float ragged = 0.04f * Fbm(u * 5, v * 5, seed, 3);
  const float r = Length(u - 0.5f, v - 0.5f) + ragged;
  return Smoothstep(0.0f, 0.22f, edge + ragged) * Smoothstep(0.53f, 0.3f, r);
}

// Scattered stars for the dark sky.
float Stars(float x, float y, uint32_t seed) {
  const int cx = int(x) / 6, cy = int(y) / 6;
  const uint32_t h = HashPoint(cx, cy, seed);
  if (h % 23 != 0) return 0;
  const float sx = cx * 6 + 3 + float(h >> 8 & 3) - 1.5f, sy = cy * 6 + 3 + float(h >> 12 & 3) - 1.5f;
  const float d = Length(x - sx, y - sy);
  return Clamp01(1 - d / 1.4f) * (0.4f + 0.6f * float(h >> 16 & 255) / 255);
}

Picture PaintRedMoon() {
  return Paint(kSize, kSize, [](float x, float y) {
    // Sky: deep blue at the top, warmer near the horizon.
    const float t = y / kSize;
    Colour c = Ramp({{0, kDeepSpace}, {0.55f, kNightBlue}, {0.75f, Mix(kVioletGas, kEmber, 0.3f)}}, t);
    c = Add(c, Scale(kIceBlue, Stars(x, y, 601)));
    // The red moon, lit from the lower right, with dark maria and craters.
    const float mx = x - 300, my = y - 170, mr = 92;
    const float md = Length(mx, my);
    if (md < mr + 40) {
      const float halo = Clamp01(1 - (md - mr) / 40);
      c = Add(c, Scale(kFireOrange, 0.25f * halo * halo));
    }
    if (md < mr) {
      const float nz = std::sqrt(std::max(0.0f, 1 - (md / mr) * (md / mr)));
      const float light = Clamp01(0.25f + 0.75f * (0.45f * mx / mr + 0.35f * my / mr + 0.82f * nz));
      const float maria = Smoothstep(0.1f, 0.45f, Fbm(mx / 40, my / 40, 602, 4));
      float craters = 0;
      for (int i = 0; i < 9; ++i) {
        Rng r(700 + i);
        const float cx = r.Range(-70, 70), cy = r.Range(-70, 70), cr = r.Range(6, 16);
        const float d = Length(mx - cx, my - cy);
        craters += Smoothstep(cr, cr * 0.7f, d) * 0.35f - Smoothstep(cr * 1.2f, cr, d) * Smoothstep(cr, cr * 1.1f, d) * 0.2f;
      }
      Colour surface = Mix(Colour{0.85f, 0.3f, 0.16f}, Colour{0.45f, 0.1f, 0.07f}, maria);
      surface = Scale(surface, Clamp01(light * (1 - craters)));
      c = Mix(c, surface, Clamp01(mr - md));
    }
    // The planet's horizon: a huge dark sphere with a thin glowing rim.
    const float px = x - 256, py = y - 1250, pr = 900;
    const float pd = Length(px, py);
    const float rim = std::exp(-std::fabs(pd - pr) / 6);
    c = Add(c, Scale(Mix(kTealGas, kIceBlue, 0.5f), 0.9f * rim));
    if (pd < pr) {
      const float depth = Clamp01((pr - pd) / 160);
      const float land = Fbm(px / 60, py / 25, 603, 5);
      Colour ground = Mix(Colour{0.08f, 0.12f, 0.2f}, Colour{0.18f, 0.16f, 0.14f}, Smoothstep(-0.1f, 0.3f, land));
      ground = Add(ground, Scale(Colour{0.4f, 0.12f, 0.06f}, 0.35f * (1 - depth)));  // red moonlight
      c = Mix(c, Scale(ground, 1 - 0.6f * depth), Clamp01(pr - pd));
    }
    return Rgba{c, EdgeFade(x, y, 604)};
  });
}

Picture PaintMachineDisc() {
  // A turbine seen from the front: rings, spokes and rivets in steel blue.
  return Paint(kSize, kSize, [](float x, float y) {
    const float dx = x - 256, dy = y - 256;
    const float r = Length(dx, dy), a = Turns(dx, dy);
    const float brushed = 0.85f + 0.15f * Fbm(r / 4, a * 40, 801, 2);
    Colour c = Scale(Mix(kNightBlue, kSteelBlue, Clamp01(0.8f - r / 400)), brushed);
    // Concentric grooves.
    const float groove = Coverage(std::fabs(std::fmod(r, 42.0f) - 21), 1.5f, 1.0f);
    c = Scale(c, 1 - 0.35f * groove * (r > 60 ? 1 : 0));
    // Twelve blades between radius 70 and 190.
    const float blade = std::fabs(std::fmod(a * 12 + r / 140 + 10, 1.0f) - 0.5f);
    if (r > 70 && r < 190) {
      const float lit = Smoothstep(0.05f, 0.35f, blade);
      c = Mix(c, Mix(kSteel, kIceBlue, 0.3f), 0.45f * lit);
    }
    // Rivets on the outer ring.
    const float rivetA = std::fmod(a * 24 + 10, 1.0f) - 0.5f;
    const float rivet = Coverage(Length(rivetA * 2 * 3.14159f * 215 / 24, r - 215), 5, 1);
    c = Mix(c, kSteel, rivet * 0.8f);
    // The glowing hub.
    c = Add(c, Scale(kIceBlue, 0.9f * std::exp(-r / 28)));
    c = Add(c, Scale(kTealGas, 0.3f * std::exp(-std::fabs(r - 60) / 5)));
    return Rgba{c, EdgeFade(x, y, 802)};
  });
}

Picture PaintConcrete() {
  // A concrete wall under a lamp, with form-work seams and cracks.
  return Paint(kSize, kSize, [](float x, float y) {
    const float grain = 0.5f + 0.25f * Fbm(x / 70, y / 70, 901, 5) + 0.08f * ValueNoise(x / 1.5f, y / 1.5f, 902);
    const float pits = Smoothstep(0.9f, 0.97f, ValueNoise(x / 2.5f, y / 2.5f, 903));
    Colour c = Scale(Colour{0.58f, 0.57f, 0.55f}, grain - 0.15f * pits);
    // Form-work seams every 128 pixels with tie holes.
    const float seamX = Coverage(std::fabs(std::fmod(x, 128.0f) - 64), 62.2f, 1) ;
    const float seamY = Coverage(std::fabs(std::fmod(y, 170.0f) - 85), 84.0f, 1);
    c = Scale(c, 1 - 0.35f * (1 - seamX * seamY));
    const float holeX = std::fmod(x + 32, 64.0f) - 32, holeY = std::fmod(y + 42, 85.0f) - 42;
    c = Scale(c, 1 - 0.6f * Coverage(Length(holeX, holeY), 3.5f, 1));
    // A crack wandering down the wall.
    const float crackX = 300 + 40 * Fbm(y / 90, 0.5f, 904, 4);
    c = Scale(c, 1 - 0.55f * Coverage(std::fabs(x - crackX), 1.2f + 0.8f * ValueNoise(y / 8, 0, 905), 0.8f) * Smoothstep(80, 140, y));
    // Lamp light from the top with a cold tint in the shade.
    const float lamp = Clamp01(1.2f - Length(x - 230, (y + 60) * 0.8f) / 420);
    c = Mix(Scale(Mix(c, kSteelBlue, 0.25f), 0.35f), Mix(c, kFlameYellow, 0.08f), lamp);
    return Rgba{c, EdgeFade(x, y, 906)};
  });
}

}  // namespace

// Written by MakeImageContent after the shared textures.
bool MakeMenuArt() {
  struct Level {
    const char* path;
    Picture (*paint)();
  };
  const Level levels[] = {
      {"tex\\interface\\redmoon.jpg", PaintRedMoon},
      {"tex\\interface\\bcola.jpg", PaintMachineDisc},
      {"tex\\interface\\beton.jpg", PaintConcrete},
  };
  bool ok = true;
  for (const Level& level : levels) ok = WriteJpegWithMask(level.path, level.paint()) && ok;
  return ok;
}
