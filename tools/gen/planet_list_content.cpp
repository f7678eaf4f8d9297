// The planet list of the free battles, "planet\list.ini", and the 256 × 256
// preview "nahled.jpg" in each listed map folder.
//
// Until the maps themselves are generated, each preview is a shaded relief
// of a noise landscape seen from above, in the map's own palette: the
// training ground green and grey, the ruins sandy with pale stone, Gaia lush
// with lakes, the arena dark rock with glowing lava.
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/files.h"
#include "tools/gen/content.h"
#include "tools/gen/image_write.h"
#include "tools/gen/noise.h"
#include "tools/gen/paint.h"

namespace {

constexpr int kPreviewSize = 256;

struct MapEntry {
  const char* name;    // shown on the planet battle screen
  const char* folder;  // game path with one trailing backslash
  uint32_t seed;
  // Height to ground colour, low to high; water below `waterLevel` (none
  // when it is below -1).
  ColourStop ground[4];
  float waterLevel;
  Colour water;
  Colour haze;  // the tint the relief fades into towards the edges
};

const MapEntry kMaps[] = {
    {"Vycvik - Training", "planet\\vycvik\\", 0x5eed0101u,
     {{-1.0f, {0.16f, 0.22f, 0.1f}},
      {-0.1f, {0.3f, 0.42f, 0.16f}},
      {0.35f, {0.45f, 0.48f, 0.3f}},
      {0.8f, {0.7f, 0.7f, 0.66f}}},
     -0.4f, {0.1f, 0.22f, 0.3f}, {0.2f, 0.26f, 0.22f}},
    {"Ruiny - Ruins", "planet\\ruins\\", 0x5eed0202u,
     {{-1.0f, {0.36f, 0.24f, 0.12f}},
      {-0.2f, {0.62f, 0.46f, 0.26f}},
      {0.3f, {0.78f, 0.64f, 0.42f}},
      {0.8f, {0.9f, 0.84f, 0.7f}}},
     -2.0f, {0, 0, 0}, {0.4f, 0.3f, 0.2f}},
    {"Gaia", "planet\\gaia\\", 0x5eed0303u,
     {{-1.0f, {0.76f, 0.7f, 0.46f}},
      {-0.15f, {0.14f, 0.46f, 0.16f}},
      {0.3f, {0.08f, 0.32f, 0.12f}},
      {0.75f, {0.5f, 0.52f, 0.48f}}},
     -0.2f, {0.05f, 0.28f, 0.45f}, {0.16f, 0.3f, 0.36f}},
    {"Arena", "planet\\arena\\", 0x5eed0404u,
     {{-1.0f, {0.08f, 0.06f, 0.06f}},
      {-0.2f, {0.22f, 0.16f, 0.15f}},
      {0.3f, {0.36f, 0.3f, 0.28f}},
      {0.8f, {0.55f, 0.5f, 0.46f}}},
     -0.45f, {1.0f, 0.38f, 0.06f}, {0.18f, 0.08f, 0.06f}},
};

// Terrain height -1..1 at picture position (u, v) in 0..1.
float Height(const MapEntry& map, float u, float v) {
  float h = Fbm(u * 3.5f, v * 3.5f, map.seed, 6);
  if (map.seed == kMaps[3].seed) {
    // The arena: a bowl with a ring wall around it.
    const float r = std::hypot(u - 0.5f, v - 0.5f);
    h = h * 0.5f - 0.35f + 1.1f * Smoothstep(0.3f, 0.4f, r) - 0.6f * Smoothstep(0.42f, 0.55f, r);
  }
  if (map.seed == kMaps[1].seed) {
    // The ruins: a grid of broken walls on raised ground.
    const float gx = std::fabs(std::fmod(u * 8, 1.0f) - 0.5f);
    const float gy = std::fabs(std::fmod(v * 8, 1.0f) - 0.5f);
    const float wall = std::fmax(Smoothstep(0.44f, 0.47f, gx), Smoothstep(0.44f, 0.47f, gy));
    const float broken = Smoothstep(0.35f, 0.55f, ValueNoise(u * 14, v * 14, map.seed + 7));
    h = h * 0.8f + 0.35f * wall * broken;
  }
  return h;
}

Picture PaintPreview(const MapEntry& map) {
  const float step = 1.0f / kPreviewSize;
  const Colour light{0.55f, 0.6f, 0.65f};  // normalised below: from the upper left
  return Paint(kPreviewSize, kPreviewSize, [&](float px, float py) {
    const float u = px * step, v = py * step;
    const float h = Height(map, u, v);
    // Slope from neighbouring heights: a shaded relief lit from the upper left.
    const float dx = Height(map, u + step, v) - Height(map, u - step, v);
    const float dy = Height(map, u, v + step) - Height(map, u, v - step);
    const float nx = -dx * 22, ny = -dy * 22, nz = 1;
    const float nl = std::sqrt(nx * nx + ny * ny + nz * nz);
    const float ll = std::sqrt(light.r * light.r + light.g * light.g + light.b * light.b);
    const float lambert = Clamp01((-nx * light.r - ny * light.g + nz * light.b) / (nl * ll));
    Colour c = Ramp({map.ground[0], map.ground[1], map.ground[2], map.ground[3]}, h);
    // Fine grain so the ground does not look smeared.
    c = Scale(c, 0.9f + 0.2f * ValueNoise(px * 0.7f, py * 0.7f, map.seed + 3));
    c = Scale(c, 0.45f + 0.75f * lambert);
    if (h < map.waterLevel) {
      const float depth = Clamp01((map.waterLevel - h) * 4);
      const bool lava = map.water.r > 0.8f;
      // Lava glows on its own; water darkens with depth and keeps a hint of the ground.
      c = lava ? Mix(map.water, palette::kFlameYellow, 0.4f * (1 - depth))
               : Mix(c, Scale(map.water, 1 - 0.4f * depth), 0.75f + 0.2f * depth);
    }
    // A soft vignette into the map's haze keeps the four previews apart.
    const float r = std::hypot(u - 0.5f, v - 0.5f);
    c = Mix(c, map.haze, Smoothstep(0.45f, 0.75f, r) * 0.7f);
    return Rgba{c, 1};
  });
}

}  // namespace

bool MakePlanetListContent() {
  std::string list = std::to_string(std::size(kMaps)) + "\r\n";
  bool ok = MakeFolder("planet");
  for (const MapEntry& map : kMaps) {
    list += std::string(map.name) + "\r\n" + map.folder + "\r\n";
    std::string folder(map.folder);
    folder.pop_back();
    if (!MakeFolder(folder)) {
      fprintf(stderr, "halvora_gen: cannot make %s\n", folder.c_str());
      ok = false;
      continue;
    }
    ok = WriteJpeg(std::string(map.folder) + "nahled.jpg", PaintPreview(map)) && ok;
  }
  if (!WriteFileAtomic("planet\\list.ini", list.data(), list.size())) {
    fprintf(stderr, "halvora_gen: cannot write planet\\list.ini\n");
    ok = false;
  }
  return ok;
}
