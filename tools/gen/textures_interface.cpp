// The interface pictures of the start-up textures: status-bar and gauge
// shapes, the menu logo, the map buttons, the menu banner and the compass
// arrow. Vector shapes are drawn from distance functions so their edges
// stay clean at every size the game scales them to.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/gen/paint.h"
#include "tools/gen/texture_art.h"

namespace {

using namespace palette;

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

// A stroke of a vector glyph: a polyline in glyph units (x 0..0.7 across,
// y 0..1 upwards).
struct Stroke {
  std::vector<float> points;  // x, y pairs
};

float StrokesDistance(const std::vector<Stroke>& strokes, float x, float y) {
  float best = 1e30f;
  for (const Stroke& s : strokes)
    for (size_t i = 2; i + 1 < s.points.size(); i += 2)
      best = std::min(best, SegmentDistance(x, y, s.points[i - 2], s.points[i - 1], s.points[i],
                                            s.points[i + 1]));
  return best;
}

// Points along an elliptical arc from angle a0 to a1 (radians).
void AddArc(Stroke& stroke, float cx, float cy, float rx, float ry, float a0, float a1) {
  constexpr int kSteps = 24;
  for (int i = 0; i <= kSteps; ++i) {
    const float a = a0 + (a1 - a0) * float(i) / kSteps;
    stroke.points.push_back(cx + rx * std::cos(a));
    stroke.points.push_back(cy + ry * std::sin(a));
  }
}

// The title's letters, drawn as strokes: H, A, L, V, O, R.
std::vector<Stroke> Glyph(char letter) {
  switch (letter) {
    case 'H':
      return {{{0, 0, 0, 1}}, {{0.7f, 0, 0.7f, 1}}, {{0, 0.52f, 0.7f, 0.52f}}};
    case 'A':
      return {{{0, 0, 0.35f, 1, 0.7f, 0}}, {{0.16f, 0.36f, 0.54f, 0.36f}}};
    case 'L':
      return {{{0, 1, 0, 0, 0.64f, 0}}};
    case 'V':
      return {{{0, 1, 0.35f, 0, 0.7f, 1}}};
    case 'O': {
      Stroke ring;
      AddArc(ring, 0.35f, 0.5f, 0.35f, 0.5f, 0, 6.2831853f);
      return {ring};
    }
    case 'R': {
      Stroke bowl{{0, 0, 0, 1, 0.42f, 1}};
      AddArc(bowl, 0.42f, 0.75f, 0.26f, 0.25f, 1.5707963f, -1.5707963f);
      bowl.points.insert(bowl.points.end(), {0, 0.5f});
      return {bowl, {{0.32f, 0.5f, 0.7f, 0}}};
    }
    default:
      return {};
  }
}

// Chrome: dark below a bright horizon line, light sky above, by the height
// within the letter (0 bottom .. 1 top).
Colour Chrome(float height) {
  return Ramp({{0.0f, Scale(kSteelBlue, 0.55f)},
               {0.46f, Mix(kSteelBlue, kIceBlue, 0.6f)},
               {0.5f, kWhite},
               {0.54f, Scale(kSteelBlue, 0.6f)},
               {0.8f, kSteelBlue},
               {1.0f, kIceBlue}},
              height);
}

// The title band: "HALVORA" in chrome letters with a cold glow. The band is
// drawn stretched onto 8 × 3 menu units, so it is laid out in those units.
Colour TitleBand(float px, float py) {
  constexpr float kBandRows = 512 * 0.28f;
  const float sx = px / 64.0f;                             // 512 px -> 8 units
  const float sy = (kBandRows - py) / (kBandRows / 3.0f);  // 0 at the band's foot, 3 at the top
  constexpr float kHeight = 1.3f, kBase = 1.0f, kGap = 0.13f;
  constexpr float kHalfStroke = 0.085f * kHeight;
  // Letter widths and kerning (glyph units): L is narrow, and the open
  // corners of A-L and L-V would leave holes without tightening.
  struct Letter {
    char glyph;
    float width, kernBefore;
  };
  static const Letter kTitle[] = {{'H', 0.7f, 0},     {'A', 0.7f, 0},      {'L', 0.64f, -0.06f},
                                  {'V', 0.7f, -0.2f}, {'O', 0.7f, -0.03f}, {'R', 0.7f, 0},
                                  {'A', 0.7f, -0.05f}};
  float total = 0;
  for (const Letter& l : kTitle) total += l.kernBefore + l.width + kGap;
  total -= kGap;
  float left = 4 - total * kHeight / 2;  // centred on the band
  float distance = 1e30f, height = 0;
  for (const Letter& l : kTitle) {
    left += l.kernBefore * kHeight;
    const float gx = (sx - left) / kHeight, gy = (sy - kBase) / kHeight;
    left += (l.width + kGap) * kHeight;
    if (gx < -0.3f || gx > 1.0f) continue;
    const float d = StrokesDistance(Glyph(l.glyph), gx, gy) * kHeight;
    if (d < distance) {
      distance = d;
      height = gy;
    }
  }
  const float fill = Coverage(distance, kHalfStroke, 0.012f);
  const float glow = 0.55f * std::exp(-std::max(0.0f, distance - kHalfStroke) / 0.09f);
  // A thin flare line under the title.
  const float flare = std::exp(-std::pow((sy - 0.72f) / 0.025f, 2.0f)) *
                      std::pow(std::max(0.0f, 1 - std::fabs(sx - 4) / 3.8f), 2.0f);
  Colour c = Scale(Mix(kNightBlue, kSteelBlue, 0.5f), glow * (1 - fill));
  c = Add(c, Scale(Mix(kIceBlue, kWhite, 0.4f), flare * 0.8f));
  c = Mix(c, Chrome(Clamp01(height)), fill);
  return c;
}

// The emblem: a ringed planet, lit from the upper left, among a few stars.
Colour Emblem(float px, float py) {
  const float cx = 256, cy = 330, radius = 112;
  const float dx = (px - cx) / radius, dy = (cy - py) / radius;  // y up
  // Ring plane tilted by about 14 degrees.
  const float ca = std::cos(0.24f), sa = std::sin(0.24f);
  const float rx = dx * ca + dy * sa, ry = (-dx * sa + dy * ca) / 0.24f;
  const float ringRadius = Length(rx, ry);
  const float ringBands = 0.5f + 0.5f * Fbm(ringRadius * 9, 0.5f, 95, 3);
  const float ring = Smoothstep(1.28f, 1.33f, ringRadius) * Smoothstep(1.8f, 1.72f, ringRadius) *
                     (0.35f + 0.65f * ringBands) *
                     (ringRadius > 1.5f && ringRadius < 1.54f ? 0.25f : 1.0f);
  const Colour ringColour = Mix(kSteel, kIceBlue, ringBands);

  Colour c;
  const float r = Length(dx, dy);
  const bool ringInFront = ry < 0;
  if (r < 1.02f) {
    const float nz = std::sqrt(std::max(0.0f, 1 - r * r));
    const float lit = std::max(0.0f, -0.5f * dx + 0.6f * dy + 0.62f * nz);
    const float bands = 0.5f + 0.5f * Fbm(dx * 1.5f, (dy + 0.25f * dx) * 7, 91, 5);
    Colour surface = Ramp({{0.0f, kNightBlue}, {0.55f, kSteelBlue}, {1.0f, kIceBlue}}, bands);
    surface = Scale(surface, 0.12f + 1.05f * std::pow(lit, 1.3f));
    // Thin atmosphere on the lit rim.
    surface =
        Add(surface, Scale(kIceBlue, 0.6f * std::pow(1 - nz, 3.0f) * Clamp01(lit * 2 + 0.2f)));
    c = Scale(surface, Smoothstep(1.02f, 0.99f, r));
  } else {
    c = Scale(kSteelBlue, 0.35f * std::exp(-(r - 1) * 9));
  }
  if (ringInFront || r >= 1.0f) c = Mix(c, Scale(ringColour, 0.9f), ring * 0.85f);

  // A few cold stars around the planet.
  static const float kStars[][3] = {{70, 190, 1.0f},  {450, 175, 0.8f}, {420, 470, 0.6f},
                                    {95, 455, 0.7f},  {300, 168, 0.5f}, {490, 300, 0.5f},
                                    {30, 330, 0.45f}, {200, 490, 0.4f}};
  for (const auto& s : kStars) {
    const float sd2 = (px - s[0]) * (px - s[0]) + (py - s[1]) * (py - s[1]);
    const float spikes =
        std::exp(-std::pow(px - s[0], 2.0f) * 0.4f) * std::exp(-std::fabs(py - s[1]) / 9) +
        std::exp(-std::pow(py - s[1], 2.0f) * 0.4f) * std::exp(-std::fabs(px - s[0]) / 9);
    c = Add(c, Scale(kIceBlue, s[2] * (std::exp(-sd2 / 5) + 0.6f * spikes)));
  }
  return c;
}

}  // namespace

Picture PaintEnergyBar() {
  // s 0..0.2 (the first 51.2 pixels) is an emblem drawn on a square quad;
  // s 0.2..1 is the bar: drawn darkening as the slot frame and coloured as
  // the energy, hull and ammunition bars (the hull bar mirrors it).
  return Paint(256, 16, [](float x, float y) {
    const float v = y / 16 * 2 - 1;  // -1 top .. 1 bottom
    if (x < 51.2f) {
      const float u = x / 51.2f * 2 - 1;
      // Square units: one unit of v is 8 pixels high, anti-alias by that.
      const float soft = 1.0f / 8;
      const float ring = Coverage(std::fabs(Length(u, v) - 0.74f), 0.1f, soft);
      const float bolt[] = {0.28f,  -0.82f, -0.3f, 0.1f,   0.02f, 0.1f,
                            -0.26f, 0.82f,  0.32f, -0.12f, 0.0f,  -0.12f};
      const float boltFill = Coverage(PolygonDistance(bolt, 6, u, v), 0.0f, soft);
      return Rgba{Scale(kWhite, std::max(ring * 0.85f, boltFill))};
    }
    const float across = 1 - v * v;                          // 1 on the centre line
    const float rim = Smoothstep(0.8f, 1.0f, std::fabs(v));  // dark edge rows
    const float s = (x - 51.2f) / 204.8f;
    const float tick =
        1 - 0.22f * Smoothstep(0.6f, 0.0f, std::fabs(std::fmod(x - 51.2f, 12.8f) - 6.4f) - 5.6f);
    const float shimmer = 0.9f + 0.1f * Fbm(s * 16, v * 0.6f, 101, 3);
    const float endFade = Smoothstep(0.0f, 3.0f, x - 52) * Smoothstep(0.0f, 3.0f, 255.5f - x);
    Colour c = Mix(kSteelBlue, Mix(kIceBlue, kWhite, 0.55f), std::pow(across, 1.5f));
    c = Scale(c, tick * shimmer * (1 - 0.75f * rim) * (0.35f + 0.65f * endFade));
    return Rgba{c};
  });
}

Picture PaintLifeGauge() {
  // A segmented vertical tube; the game darkens the screen with its shape
  // and fills it from the bottom, so it is white on black.
  return Paint(64, 128, [](float x, float y) {
    const float d = SegmentDistance(x, y, 32, 27, 32, 101) - 22;  // capsule, radius 22
    const float body = Coverage(d, -3.5f, 0.8f);
    const float outline = Coverage(std::fabs(d + 1.2f), 1.1f, 0.8f);
    const float dx = (x - 32) / 19;
    const float roundness = std::sqrt(Clamp01(1 - dx * dx));
    const float highlight = std::exp(-std::pow((x - 24) / 4.0f, 2.0f)) * 0.25f;
    // Ten segments between the rounded ends; a dark gap between each two.
    const float segment = std::fabs(std::fmod(y - 10.2f, 10.8f) - 5.4f);
    const float gap = (y > 11 && y < 117) ? Smoothstep(4.2f, 5.2f, segment) : 0.0f;
    const float light = body * (0.55f + 0.4f * roundness + highlight) * (1 - 0.7f * gap);
    return Rgba{Scale(kWhite, std::max(light, outline))};
  });
}

Picture PaintLogo() {
  // Top 28 % of the rows: the title band; the lower 72 %: the emblem. Black
  // is transparent (the menu draws it with source-colour blending).
  return Paint(512, 512, [](float x, float y) {
    return Rgba{y < 512 * 0.28f ? TitleBand(x, y) : Emblem(x, y)};
  });
}

Picture PaintButtons() {
  // Two 64 × 64 buttons for the galaxy map: left "jump" (two chevrons into
  // the distance), right "close" (a cross). Alpha-tested at 0.35, so every
  // visible part is solid; the edges stay soft for filtering.
  return Paint(128, 64, [](float x, float y) {
    const bool jump = x < 64;
    const float dx = std::fmod(x, 64.0f) - 32, dy = y - 32;
    const float r = Length(dx, dy);
    const float disc = Coverage(r, 28.5f, 0.8f);
    const float ring = Coverage(std::fabs(r - 26.5f), 2.0f, 0.8f);
    float symbol;
    if (jump) {
      const float chevrons = std::min(
          std::min(SegmentDistance(dx, dy, -14, -12, -3, 0),
                   SegmentDistance(dx, dy, -3, 0, -14, 12)),
          std::min(SegmentDistance(dx, dy, 0, -12, 11, 0), SegmentDistance(dx, dy, 11, 0, 0, 12)));
      symbol = Coverage(chevrons, 3.4f, 0.8f);
    } else {
      const float cross = std::min(SegmentDistance(dx, dy, -10, -10, 10, 10),
                                   SegmentDistance(dx, dy, -10, 10, 10, -10));
      symbol = Coverage(cross, 3.4f, 0.8f);
    }
    const float top = Clamp01(0.5f - dy / 56);  // lighter towards the top
    Colour c = Scale(Mix(kNightBlue, kSteelBlue, 0.5f * top), 0.9f);
    c = Mix(c, Mix(kSteelBlue, kSteel, top), ring);
    c = Mix(c, Mix(kSteel, kWhite, 0.4f + 0.6f * top), symbol);
    const float alpha = std::max({disc * 0.8f, ring, symbol});
    return Rgba{c, alpha};
  });
}

Picture PaintBanner() {
  // A cloth banner hanging from a rod, with a swallowtail; the menu waves
  // it by bending its ten horizontal strips.
  return Paint(128, 256, [](float x, float y) {
    // Rod with round end caps.
    const float rod = Coverage(SegmentDistance(x, y, 8, 10, 120, 10), 4.0f, 0.8f);
    const float caps = std::max(Coverage(Length(x - 6, y - 10), 6.0f, 0.8f),
                                Coverage(Length(x - 122, y - 10), 6.0f, 0.8f));
    const float rodShade = 0.55f + 0.45f * std::cos((y - 8) / 6);
    // Cloth: x 14..114 from the rod down to a swallowtail.
    const float tail = 246 - 42 * Clamp01(1 - std::fabs(x - 64) / 50);
    const float cloth = Coverage(std::max({14 - x, x - 114, 12 - y, y - tail}), 0.0f, 0.7f);
    const float border = Coverage(std::max({19 - x, x - 109, 16 - y, y - (tail - 5)}), 0.0f, 0.7f);
    const float folds = 0.78f + 0.22f * std::sin(x * 0.16f + 1.6f * Fbm(x / 40, y / 90, 111, 3));
    const float weave = 0.93f + 0.07f * Fbm(x / 3, y / 3, 112, 2);
    Colour c = Mix(Mix(kSteel, kIceBlue, 0.4f), Mix(kNightBlue, kSteelBlue, 0.3f), border);
    // The emblem: a four-pointed star in a ring, and a row of diamonds.
    const float sx = x - 64, sy = y - 100;
    const float star[] = {0, -34, 7, -7, 34, 0, 7, 7, 0, 34, -7, 7, -34, 0, -7, -7};
    const float starFill = Coverage(PolygonDistance(star, 8, sx, sy), 0.0f, 0.7f);
    const float ring = Coverage(std::fabs(Length(sx, sy) - 24), 2.0f, 0.7f);
    float diamonds = 0;
    for (int i = 0; i < 3; ++i) {
      const float ddy = y - (158 + 18 * float(i));
      diamonds = std::max(diamonds, Coverage(std::fabs(x - 64) + std::fabs(ddy), 6.0f, 0.7f));
    }
    const float mark = std::max({starFill, ring * (1 - starFill), diamonds * border});
    c = Mix(c, Mix(kIceBlue, kWhite, Clamp01(0.5f - sy / 80)), mark * border);
    c = Scale(c, folds * weave);
    const float rodAll = std::max(rod, caps);
    c = Mix(c, Scale(Mix(kSteel, kWhite, 0.3f), rodShade), rodAll);
    return Rgba{c, std::max(cloth, rodAll)};
  });
}

Picture PaintCompassArrow() {
  // Points to the top of the picture; the HUD rotates it towards the goal.
  // The left face is lit, the right in shade, like a bevelled metal pointer.
  return Paint(64, 64, [](float x, float y) {
    const float arrow[] = {32, 4, 53, 56, 32, 45, 11, 56};
    const float d = PolygonDistance(arrow, 4, x, y);
    const float fill = Coverage(d, 0.0f, 0.7f);
    const float edge = Coverage(std::fabs(d + 1.0f), 1.0f, 0.7f);
    const bool leftFace = x < 32;
    const float along = Clamp01((y - 4) / 52);
    Colour c =
        leftFace ? Mix(kWhite, kIceBlue, along) : Mix(kSteelBlue, Scale(kSteelBlue, 0.6f), along);
    c = Mix(c, Mix(kIceBlue, kWhite, 0.6f), edge * 0.6f);
    const float halo = 0.4f * std::exp(-std::max(0.0f, d) / 2.5f) * (1 - fill);
    c = Mix(Scale(kIceBlue, 0.9f), c, fill);
    return Rgba{c, std::max(fill, halo)};
  });
}
