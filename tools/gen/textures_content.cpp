// The start-up textures: sprites, effects and the space pictures are painted
// here, the interface pictures in textures_interface.cpp; MakeImageContent
// writes them all in the formats the game loads them from.
#include <cmath>
#include <cstdio>

#include "platform/files.h"
#include "tools/gen/content.h"
#include "tools/gen/paint.h"
#include "tools/gen/texture_art.h"

namespace {

using namespace palette;

// Pixel centre to -1..1 across the picture, y growing downwards.
float Centred(float pixel, int size) { return pixel / float(size) * 2 - 1; }

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

struct Direction {
  float x, y, z;
};

Direction Normalised(float x, float y, float z) {
  const float l = std::sqrt(x * x + y * y + z * z);
  return {x / l, y / l, z / l};
}

float Dot(Direction a, Direction b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// A sphere map: the picture shows a mirror ball, so each pixel stands for
// the direction the viewer's line of sight is reflected into. The centre
// reflects back towards the viewer (+z), the rim the space behind the ball.
// Pixels outside the ball repeat the colours just inside the rim (without
// point detail such as stars), so filtering never pulls in black.
template <class Environment>
Picture PaintSphereMap(int size, Environment&& environment) {
  return Paint(size, size, [&](float px, float py) {
    float u = Centred(px, size), v = -Centred(py, size);
    const float r = Length(u, v);
    const bool beyondRim = r > 0.985f;
    if (beyondRim) {
      u *= 0.985f / r;
      v *= 0.985f / r;
    }
    const float nz = std::sqrt(std::fmax(0.0f, 1 - u * u - v * v));
    const Direction d = {2 * nz * u, 2 * nz * v, 2 * nz * nz - 1};
    return Rgba{environment(d, beyondRim)};
  });
}

// Small stars scattered over the directions of a sphere map.
float DirectionStars(Direction d, uint32_t seed, float density) {
  const float scale = 90;
  const int ix = int(std::floor(d.x * scale)), iy = int(std::floor(d.y * scale));
  const uint32_t h = HashPoint(ix, iy * 977 + int(std::floor(d.z * scale)), seed);
  if (float(h & 0xFFFF) / 65536.0f > density) return 0;
  return 0.35f + 0.65f * float((h >> 16) & 0xFF) / 255.0f;
}

}  // namespace

Picture PaintParticle() {
  // One round soft spark: the emitters draw the whole sprite on square quads.
  // The logo transition uses its left and right halves, each of which still
  // carries a bright edge that fades out, which reads as a spark at that size.
  return Paint(64, 64, [](float x, float y) {
    const float u = Centred(x, 64), v = Centred(y, 64);
    const float r2 = u * u + v * v;
    const float body = std::pow(Clamp01(1 - r2), 1.5f);
    const float core = std::exp(-r2 * 9);
    return Rgba{kWhite, Clamp01(0.62f * body + 0.5f * core)};
  });
}

Picture PaintSmoke() {
  return Paint(128, 128, [](float x, float y) {
    const float u = Centred(x, 128), v = Centred(y, 128);
    const float r = Length(u, v);
    // A billowy outline: the puff's radius wanders with low-frequency noise.
    const float edge = 0.74f + 0.16f * Fbm(u * 1.7f + 3.1f, v * 1.7f + 1.7f, 11, 3);
    const float shape = Smoothstep(edge, edge * 0.3f, r);
    const float cloud = 0.5f + 0.5f * Fbm(u * 3.2f + 7.0f, v * 3.2f + 3.0f, 12, 5);
    const float alpha = shape * (0.3f + 0.7f * cloud) * Smoothstep(1.0f, 0.88f, r);
    const Colour colour = Mix(Mix(kSteel, kIceBlue, 0.3f), kWhite, 0.35f + 0.65f * cloud);
    return Rgba{colour, alpha};
  });
}

Picture PaintGalaxyIcon() {
  return Paint(64, 64, [](float x, float y) {
    const float u = Centred(x, 64), v = Centred(y, 64);
    // Seen slightly from the side: a tilted disc.
    const float tu = u * 0.92f + v * 0.39f, tv = (-u * 0.39f + v * 0.92f) / 0.72f;
    const float r = Length(tu, tv);
    const float angle = std::atan2(tv, tu);
    // Two logarithmic spiral arms.
    const float arms =
        std::pow(0.5f + 0.5f * std::cos(2 * (angle + 2.6f * std::log(r + 0.04f))), 3.0f);
    const float dust = 0.55f + 0.45f * Fbm(u * 4 + 2, v * 4 + 9, 21, 4);
    const float armLight = arms * std::exp(-r * 2.6f) * dust * Smoothstep(0.04f, 0.22f, r);
    const float core = std::exp(-r * r * 28);
    const float haze = 0.3f * std::exp(-r * r * 5);
    const float light = 1.3f * core + 1.4f * armLight + haze;
    const Colour warm{1.0f, 0.93f, 0.78f};
    const Colour colour = Mix(Mix(kIceBlue, kWhite, 0.3f), warm, Clamp01(core * 1.5f));
    const float alpha = Clamp01(light * 1.25f) * Smoothstep(1.0f, 0.8f, r);
    return Rgba{colour, alpha};
  });
}

Picture PaintNebula() {
  // Scrolls as a background layer, so everything here repeats every
  // kPeriod lattice units = once across the picture.
  constexpr int kSize = 512, kPeriod = 4;
  GlowCanvas canvas(kSize, kSize, true);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float X = (float(x) + 0.5f) / kSize * kPeriod, Y = (float(y) + 0.5f) / kSize * kPeriod;
      const float wx = Fbm(X, Y, 31, 4, kPeriod), wy = Fbm(X + 5.2f, Y + 1.3f, 32, 4, kPeriod);
      const float gas = Fbm(X + 1.3f * wx, Y + 1.3f * wy, 33, 6, kPeriod);
      const float filaments = RidgedFbm(X + 0.9f * wx, Y + 0.9f * wy, 34, 5, kPeriod);
      const float hue = 0.5f + 0.5f * Fbm(X * 0.5f, Y * 0.5f, 35, 3, kPeriod / 2);
      const float density = Smoothstep(-0.45f, 0.6f, gas);
      const Colour gasColour = Mix(kVioletGas, kTealGas, Smoothstep(0.25f, 0.75f, hue));
      Colour c = Ramp({{0.0f, kDeepSpace},
                       {0.35f, kNightBlue},
                       {0.7f, gasColour},
                       {1.0f, Mix(gasColour, kIceBlue, 0.6f)}},
                      density);
      c = Add(c, Scale(kIceBlue, 0.55f * std::pow(filaments, 5.0f) * (0.3f + density)));
      canvas.At(x, y) = c;
    }
  Rng rng(36);
  for (int i = 0; i < 70; ++i) {
    const float m = std::pow(rng.Unit(), 4.0f);
    canvas.AddGlow(rng.Range(0, kSize), rng.Range(0, kSize), 0.6f + 1.4f * m,
                   Mix(kIceBlue, kWhite, rng.Unit()), 0.35f + 0.6f * m);
  }
  return canvas.ToPicture();
}

Picture PaintStarfield() {
  constexpr int kSize = 512;
  GlowCanvas canvas(kSize, kSize, true);
  const Colour tints[] = {
      kWhite, kIceBlue, {1.0f, 0.93f, 0.75f}, {1.0f, 0.78f, 0.6f}, {0.75f, 0.85f, 1.0f}};
  Rng rng(41);
  for (int i = 0; i < 380; ++i) {
    const float x = rng.Range(0, kSize), y = rng.Range(0, kSize);
    const float m = std::pow(rng.Unit(), 5.0f);  // most stars are faint
    const Colour tint = tints[rng.Below(5)];
    canvas.AddGlow(x, y, 0.5f + 1.3f * m, tint, 0.3f + 0.9f * m);
    if (m > 0.35f) {
      canvas.AddGlow(x, y, 4 + 6 * m, tint, 0.08f);
      canvas.AddSpikes(x, y, 7 + 14 * m, rng.Range(0, 0.5f), tint, 0.25f * m);
    }
  }
  return canvas.ToPicture();
}

Picture PaintExplosion() {
  return Paint(256, 256, [](float x, float y) {
    const float u = Centred(x, 256), v = Centred(y, 256);
    const float r = Length(u, v);
    const float turn = Turns(u, v);
    // Tongues of fire: noise around the circle (periodic in the angle)
    // decides how far each direction reaches.
    const float tongues = 0.5f + 0.5f * Fbm(turn * 12, r * 2.5f, 51, 4, 12);
    const float turbulence = 0.5f + 0.5f * Fbm(u * 3.5f, v * 3.5f, 52, 5);
    const float reach = 0.32f + 0.42f * tongues;
    float heat = std::exp(-std::pow(r / reach, 2.0f) * 2.3f) * (0.65f + 0.6f * turbulence);
    heat += 0.9f * std::exp(-r * r * 30);
    heat *= Smoothstep(1.0f, 0.78f, r);
    const Colour colour = Ramp({{0.0f, Colour{}},
                                {0.18f, Scale(kEmber, 0.7f)},
                                {0.45f, kFireOrange},
                                {0.75f, kFlameYellow},
                                {1.0f, kWhite}},
                               Clamp01(heat));
    return Rgba{colour};
  });
}

Picture PaintGlow() {
  return Paint(128, 128, [](float x, float y) {
    const float r = Length(Centred(x, 128), Centred(y, 128));
    const float light = std::exp(-r * r * 3.2f) * Smoothstep(1.0f, 0.45f, r);
    return Rgba{Scale(kWhite, light)};
  });
}

Picture PaintSkyReflection() {
  const Direction sun = Normalised(-0.45f, 0.55f, 0.7f);
  return PaintSphereMap(128, [&](Direction d, bool) {
    Colour c;
    if (d.y >= 0) {
      const float clouds = Smoothstep(
          0.1f, 0.7f,
          0.5f + 0.5f * Fbm(d.x / (d.y + 0.25f) * 1.5f, d.z / (d.y + 0.25f) * 1.5f, 61, 5));
      c = Ramp({{0.0f, Mix(kSteel, kWhite, 0.4f)}, {0.25f, kSteelBlue}, {1.0f, kNightBlue}}, d.y);
      c = Mix(c, Mix(kSteel, kWhite, 0.5f), clouds * 0.55f * Smoothstep(0.0f, 0.2f, d.y));
    } else {
      const float rock = 0.5f + 0.5f * Fbm(d.x * 6, d.z * 6, 62, 4);
      c = Mix(Scale(kNightBlue, 0.8f), Scale(kSteelBlue, 0.55f),
              rock * Smoothstep(-1.0f, -0.05f, d.y));
    }
    const float sunLight = std::pow(Clamp01(Dot(d, sun)), 90.0f);
    const float sunHalo = std::pow(Clamp01(Dot(d, sun)), 8.0f);
    return Add(
        c, Add(Scale(kWhite, sunLight * 1.5f), Scale(Colour{1.0f, 0.85f, 0.6f}, sunHalo * 0.3f)));
  });
}

Picture PaintSpaceReflection() {
  const Direction sun = Normalised(0.6f, 0.55f, 0.35f);
  const Direction planet = Normalised(-0.55f, -0.25f, 0.8f);
  const float planetRadius = 0.55f;  // chord length of the planet's disc
  return PaintSphereMap(256, [&](Direction d, bool beyondRim) {
    // Steel light from above keeps mirrored hulls readable against space.
    Colour c =
        Mix(kDeepSpace, Scale(Mix(kSteelBlue, kSteel, 0.3f), 0.85f), Smoothstep(-0.7f, 1.0f, d.y));
    const float haze = 0.5f + 0.5f * Fbm(d.x * 2 + d.z * 1.3f, d.y * 2 - d.z * 0.7f, 71, 5);
    c = Add(c, Scale(Mix(kVioletGas, kTealGas, haze), 0.45f * Smoothstep(0.4f, 0.9f, haze)));
    if (!beyondRim) c = Add(c, Scale(kWhite, 0.8f * DirectionStars(d, 72, 0.012f)));
    const float dx = d.x - planet.x, dy = d.y - planet.y, dz = d.z - planet.z;
    const float dist = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (dist < planetRadius) {
      const float bands = 0.5f + 0.5f * Fbm(d.x * 3, d.y * 14 + d.x * 2, 73, 4);
      const Colour surface = Ramp({{0.0f, kNightBlue}, {0.5f, kTealGas}, {1.0f, kIceBlue}}, bands);
      const float lit = 0.25f + 0.75f * Smoothstep(-0.3f, 0.6f, Dot(d, sun) + 0.4f);
      const float limb = Smoothstep(planetRadius, planetRadius * 0.9f, dist);
      c = Mix(c, Scale(surface, lit), limb);
    } else {
      c = Add(c, Scale(kIceBlue, 0.35f * std::exp(-(dist - planetRadius) * 25)));
    }
    const float toSun = Clamp01(Dot(d, sun));
    c = Add(c, Scale(kWhite, std::pow(toSun, 200.0f) * 2));
    c = Add(c, Scale(kFireOrange, std::pow(toSun, 12.0f) * 0.55f));
    return c;
  });
}

Picture PaintStarAtlas() {
  // One star look per row of 64 × 64 cells; columns 0-1 and 2-3 are the two
  // frames of two twinkle animations. The map draws the cells upside down,
  // so every look is symmetric top to bottom.
  struct Look {
    Colour core, halo;
    float coreRadius, haloRadius, corona, spikes;
    bool binary, pulsar;
  };
  const Look looks[8] = {
      {kWhite, kIceBlue, 3.0f, 5.0f, 0.4f, 0.5f, false, false},                     // blue-white
      {{1.0f, 0.97f, 0.85f}, kFlameYellow, 4.0f, 7.0f, 0.6f, 0.35f, false, false},  // yellow sun
      {{1.0f, 0.9f, 0.75f}, kFireOrange, 4.0f, 8.0f, 0.7f, 0.3f, false, false},     // orange
      {{1.0f, 0.75f, 0.6f},
       {0.85f, 0.22f, 0.08f},
       6.5f,
       11.0f,
       1.0f,
       0.15f,
       false,
       false},                                                                      // red giant
      {kWhite, {0.45f, 0.65f, 1.0f}, 5.0f, 10.0f, 0.6f, 0.8f, false, false},        // blue giant
      {kWhite, Mix(kIceBlue, kWhite, 0.5f), 2.0f, 4.0f, 0.2f, 1.0f, false, false},  // white dwarf
      {kWhite, kFlameYellow, 3.0f, 6.0f, 0.5f, 0.3f, true, false},                  // binary
      {{0.85f, 0.9f, 1.0f}, {0.6f, 0.4f, 1.0f}, 2.5f, 5.0f, 0.3f, 0.0f, false, true},  // pulsar
  };
  return Paint(256, 512, [&](float x, float y) {
    const int column = int(x) / 64, row = int(y) / 64;
    const Look& look = looks[row];
    const float dx = std::fmod(x, 64.0f) - 32, dy = std::fmod(y, 64.0f) - 32;
    const float r = Length(dx, dy);
    const float phase = float(column) * 0.37f;
    const float pulse = (column % 2 == 0) ? 1.0f : 0.86f;
    Colour light;
    auto addStar = [&](float sx, Colour core, Colour halo, float scale) {
      const float rr = Length(dx - sx, dy);
      light =
          Add(light, Scale(core, 1.6f * scale * std::exp(-std::pow(rr / look.coreRadius, 2.0f))));
      light = Add(light, Scale(halo, 0.75f * scale * std::exp(-rr / look.haloRadius)));
    };
    if (look.binary) {
      addStar(-8, kWhite, kFlameYellow, pulse);
      addStar(8, kWhite, kIceBlue, 1.86f - pulse);
    } else {
      addStar(0, look.core, look.halo, pulse);
    }
    // A ragged corona: noise around the circle, drifting between frames.
    const float turn = Turns(dx, std::fabs(dy));  // mirrored top to bottom
    const float corona = 0.5f + 0.5f * Fbm(turn * 8, r * 0.12f + phase, 81 + uint32_t(row), 3, 8);
    light = Add(light, Scale(look.halo, look.corona * std::pow(corona, 3.0f) *
                                            std::exp(-r / (look.haloRadius * 1.8f))));
    if (look.spikes > 0) {
      // Spikes on the axes in frames 0-1, on the diagonals in frames 2-3.
      const float angle = (column >= 2 ? 0.785f : 0.0f) + (column % 2) * 0.06f;
      const float ca = std::cos(angle), sa = std::sin(angle);
      const float a = dx * ca + dy * sa, b = -dx * sa + dy * ca;
      float k = 0;
      for (const auto& [along, across] : {std::pair{a, b}, std::pair{b, a}}) {
        // Spikes start outside the core, which stays round.
        const float fade =
            Clamp01(1 - std::fabs(along) / 28) * Smoothstep(1.5f, 6.0f, std::fabs(along));
        k += fade * fade * std::exp(-across * across * 0.8f);
      }
      light = Add(light, Scale(Mix(look.halo, kWhite, 0.5f), look.spikes * 0.7f * k * pulse));
    }
    if (look.pulsar) {
      const float ring = std::exp(-std::pow((r - 13 - 2 * phase) / 2.0f, 2.0f));
      const float beam = std::exp(-dx * dx * 0.3f) * Clamp01(1 - std::fabs(dy) / 30);
      light = Add(light, Scale(kTealGas, 0.7f * ring * (0.6f + 0.4f * corona)));
      light = Add(light, Scale(Mix(kIceBlue, kWhite, 0.5f), 0.9f * beam * pulse));
    }
    // Nothing may reach the cell's edge, or neighbours would bleed in.
    return Rgba{Scale(light, Smoothstep(31.5f, 20.0f, r))};
  });
}

bool MakeImageContent() {
  for (const char* folder : {"tex", "tex\\interface", "tex\\space", "tex\\other"})
    if (!MakeFolder(folder)) {
      fprintf(stderr, "halvora_gen: cannot make %s\n", folder);
      return false;
    }
  enum class Format { Bmp, Jpg, MaskedJpg, Tga32 };
  struct Texture {
    const char* path;
    Format format;
    Picture (*paint)();
  };
  const Texture textures[] = {
      {"tex\\particle.tga", Format::Tga32, PaintParticle},
      {"tex\\smoke.tga", Format::Tga32, PaintSmoke},
      {"tex\\galaxico.tga", Format::Tga32, PaintGalaxyIcon},
      {"tex\\energy.bmp", Format::Bmp, PaintEnergyBar},
      {"tex\\pozadi.jpg", Format::Jpg, PaintNebula},
      {"tex\\background.jpg", Format::Jpg, PaintStarfield},
      {"tex\\explode.jpg", Format::Jpg, PaintExplosion},
      {"tex\\zivot.bmp", Format::Bmp, PaintLifeGauge},
      {"tex\\shader.bmp", Format::Bmp, PaintGlow},
      {"tex\\ref.bmp", Format::Bmp, PaintSkyReflection},
      {"tex\\interface\\logo.jpg", Format::Jpg, PaintLogo},
      {"tex\\interface\\buttons.tga", Format::Tga32, PaintButtons},
      {"tex\\space\\hvezdy.jpg", Format::Jpg, PaintStarAtlas},
      {"tex\\other\\halv.jpg", Format::MaskedJpg, PaintBanner},
      {"tex\\ukol.jpg", Format::MaskedJpg, PaintCompassArrow},
      {"tex\\space\\planet007.jpg", Format::Jpg, PaintSpaceReflection},
  };
  bool ok = true;
  for (const Texture& t : textures) {
    const Picture picture = t.paint();
    switch (t.format) {
      case Format::Bmp:
        ok = WriteBmp(t.path, picture) && ok;
        break;
      case Format::Jpg:
        ok = WriteJpeg(t.path, picture) && ok;
        break;
      case Format::MaskedJpg:
        ok = WriteJpegWithMask(t.path, picture) && ok;
        break;
      case Format::Tga32:
        ok = WriteTga(t.path, picture, true) && ok;
        break;
    }
  }
  ok = MakeConfigArt() && ok;
  ok = MakeMenuArt() && ok;
  ok = MakePlanetListContent() && ok;
  return ok;
}
