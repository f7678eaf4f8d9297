// The configuration window's artwork, "tex\interface\init.jpg": 256 × 256,
// picture pixel (x, y) is window pixel (x, y) with y downwards.
//
// The window adds its hover and selection highlights over the boxes of
// app/config_window.h, so every box here is painted mid-dark and exactly on
// its rectangle; the labels are rendered with FreeType from the serif face
// the game's own 3D font comes from.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/config_window.h"
#include "platform/files.h"
#include "tools/gen/content.h"
#include "tools/gen/paint.h"

namespace {

using namespace palette;

constexpr int kSize = kConfigWindowSize;

// The interface colours, all from the steel-blue family of the palette.
constexpr Colour kPlate{0.075f, 0.1f, 0.15f};    // the window's ground
constexpr Colour kBoxFill{0.15f, 0.19f, 0.26f};  // a button at rest
constexpr Colour kBoxEdgeLight{0.42f, 0.52f, 0.66f};
constexpr Colour kBoxEdgeDark{0.03f, 0.04f, 0.07f};
constexpr Colour kLabel{0.86f, 0.92f, 1.0f};
constexpr Colour kHeading{0.55f, 0.68f, 0.84f};

// Light mixed up in floats; alpha blending and additive light both go here.
class Canvas {
 public:
  Canvas() : pixels_(size_t(kSize) * kSize) {}
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < kSize && y < kSize; }
  Colour& At(int x, int y) { return pixels_[size_t(y) * kSize + size_t(x)]; }
  void Blend(int x, int y, Colour c, float alpha) {
    if (Inside(x, y)) At(x, y) = Mix(At(x, y), c, Clamp01(alpha));
  }
  void AddLight(int x, int y, Colour c) {
    if (Inside(x, y)) At(x, y) = Add(At(x, y), c);
  }
  Picture ToPicture() const {
    Picture picture(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) picture.Set(x, y, pixels_[size_t(y) * kSize + size_t(x)]);
    return picture;
  }

 private:
  std::vector<Colour> pixels_;
};

// UTF-8 to code points; the labels are our own literals, so a malformed
// byte simply stands for itself.
std::vector<uint32_t> CodePoints(std::string_view text) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < text.size();) {
    const uint8_t b = uint8_t(text[i]);
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    if (i + size_t(extra) >= text.size()) extra = 0;  // cut short: take the byte alone
    uint32_t cp = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (uint8_t(text[i + size_t(k)]) & 0x3F);
    out.push_back(cp);
    i += size_t(extra) + 1;
  }
  return out;
}

// The label face: the heavy serif the build copies into the game folder as
// font.ttf, taken here from the system's font folder.
class LabelFont {
 public:
  ~LabelFont() {
    if (face_) FT_Done_Face(face_);
    if (library_) FT_Done_FreeType(library_);
  }
  bool Open() {
    if (FT_Init_FreeType(&library_) != 0) {
      library_ = nullptr;
      return false;
    }
    for (const char* path : {"/usr/share/fonts/truetype/liberation/LiberationSerif-Bold.ttf",
                             "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf"})
      if (FT_New_Face(library_, path, 0, &face_) == 0) return true;
    face_ = nullptr;
    return false;
  }

  // Advance width of the text in pixels at this pixel size.
  int Width(std::string_view text, int pixelSize) {
    int width = 0;
    Walk(text, pixelSize, false,
         [&](int pen, const FT_GlyphSlot slot) { width = pen + int(slot->advance.x >> 6); });
    return width;
  }

  // Draws the text with its baseline at `baseline`, starting at `left`, with
  // a soft dark shadow one pixel down and right so it reads on any ground.
  void Draw(Canvas& canvas, std::string_view text, int pixelSize, int left, int baseline,
            Colour colour, float shadow = 0.7f) {
    Walk(text, pixelSize, true, [&](int pen, const FT_GlyphSlot slot) {
      const FT_Bitmap& bitmap = slot->bitmap;
      const int x0 = left + pen + slot->bitmap_left, y0 = baseline - slot->bitmap_top;
      for (int pass = 0; pass < 2; ++pass) {
        const int shift = pass == 0 ? 1 : 0;
        if (pass == 0 && shadow <= 0) continue;
        for (unsigned row = 0; row < bitmap.rows; ++row)
          for (unsigned col = 0; col < bitmap.width; ++col) {
            const float cover = bitmap.buffer[int(row) * bitmap.pitch + int(col)] / 255.0f;
            if (cover <= 0) continue;
            const int x = x0 + int(col) + shift, y = y0 + int(row) + shift;
            if (pass == 0)
              canvas.Blend(x, y, kBoxEdgeDark, cover * shadow);
            else
              canvas.Blend(x, y, colour, cover);
          }
      }
    });
  }

  void DrawCentred(Canvas& canvas, std::string_view text, int pixelSize, float centreX,
                   int baseline, Colour colour, float shadow = 0.7f) {
    const int left = int(std::lround(centreX - float(Width(text, pixelSize)) / 2));
    Draw(canvas, text, pixelSize, left, baseline, colour, shadow);
  }

 private:
  // Calls glyph(pen, slot) for each character, with kerning applied.
  template <class Glyph>
  void Walk(std::string_view text, int pixelSize, bool render, Glyph&& glyph) {
    if (!face_ || FT_Set_Pixel_Sizes(face_, 0, FT_UInt(pixelSize)) != 0) return;
    int pen = 0;
    FT_UInt previous = 0;
    for (uint32_t cp : CodePoints(text)) {
      const FT_UInt index = FT_Get_Char_Index(face_, cp);
      if (previous && index && FT_HAS_KERNING(face_)) {
        FT_Vector kern;
        if (FT_Get_Kerning(face_, previous, index, FT_KERNING_DEFAULT, &kern) == 0)
          pen += int(kern.x >> 6);
      }
      if (FT_Load_Glyph(face_, index, render ? FT_LOAD_RENDER : FT_LOAD_DEFAULT) != 0) continue;
      glyph(pen, face_->glyph);
      pen += int(face_->glyph->advance.x >> 6);
      previous = index;
    }
  }

  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
};

// The window's ground: dark brushed steel with a cold sheen towards the top
// and a faint nebula in the upper right, under a few distant stars.
void PaintGround(Canvas& canvas) {
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float u = (float(x) + 0.5f) / kSize, v = (float(y) + 0.5f) / kSize;
      const float brushed = Fbm(u * 3, v * 90, 701, 3);
      const float mottle = Fbm(u * 5, v * 5, 702, 4);
      const float nebula = Smoothstep(-0.1f, 0.7f, Fbm(u * 3.2f + 1.5f, v * 3.2f, 703, 5)) *
                           std::exp(-((u - 0.78f) * (u - 0.78f) + (v - 0.18f) * (v - 0.18f)) * 9);
      Colour c = Scale(kPlate, 0.9f + 0.12f * brushed + 0.1f * mottle);
      c = Add(c, Scale(kSteelBlue, 0.05f * (1 - v)));
      c = Add(c, Scale(Mix(kVioletGas, kTealGas, 0.6f), 0.22f * nebula));
      const float vignette =
          1 - 0.35f * std::pow(std::max(std::fabs(u - 0.5f), std::fabs(v - 0.5f)) * 2, 3.0f);
      canvas.At(x, y) = Scale(c, vignette);
    }
  Rng rng(704);
  for (int i = 0; i < 45; ++i) {
    const int x = rng.Below(kSize), y = 22 + rng.Below(kSize - 30);
    const float bright = 0.12f + 0.3f * std::pow(rng.Unit(), 3.0f);
    canvas.AddLight(x, y, Scale(Mix(kIceBlue, kWhite, 0.5f), bright));
  }
}

// A raised box exactly on `box`: a steel fill darker at the foot, a light
// top-left edge and a dark bottom-right edge, each one pixel wide.
void PaintBox(Canvas& canvas, const ConfigBox& box, Colour fill) {
  const float height = float(box.y1 - box.y0);
  for (int y = box.y0; y < box.y1; ++y)
    for (int x = box.x0; x < box.x1; ++x) {
      const float t = (float(y - box.y0) + 0.5f) / height;
      const float grain = 0.04f * Fbm(float(x) * 0.05f, float(y) * 0.7f, 711, 2);
      Colour c = Scale(fill, 1.18f - 0.36f * t + grain);
      if (y == box.y0 || x == box.x0) c = Mix(c, kBoxEdgeLight, 0.55f);
      if (y == box.y1 - 1 || x == box.x1 - 1) c = Mix(c, kBoxEdgeDark, 0.7f);
      canvas.At(x, y) = c;
    }
}

// A thin engraved groove around a group of boxes; its top line leaves a gap
// from gapX0 to gapX1 for the group's heading.
void PaintGroove(Canvas& canvas, int x0, int y0, int x1, int y1, int gapX0, int gapX1) {
  for (int x = x0; x <= x1; ++x) {
    if (x < gapX0 || x > gapX1) {
      canvas.Blend(x, y0, kBoxEdgeDark, 0.6f);
      canvas.Blend(x, y0 + 1, kBoxEdgeLight, 0.18f);
    }
    canvas.Blend(x, y1, kBoxEdgeDark, 0.6f);
    canvas.Blend(x, y1 + 1, kBoxEdgeLight, 0.18f);
  }
  for (int y = y0; y <= y1; ++y) {
    canvas.Blend(x0, y, kBoxEdgeDark, 0.6f);
    canvas.Blend(x0 + 1, y, kBoxEdgeLight, 0.18f);
    canvas.Blend(x1, y, kBoxEdgeDark, 0.6f);
    canvas.Blend(x1 + 1, y, kBoxEdgeLight, 0.18f);
  }
}

// A heading set into the top line of its group's groove.
void PaintGroup(Canvas& canvas, LabelFont& font, std::string_view heading, int x0, int y0, int x1,
                int y1) {
  const int textLeft = x0 + 6, textWidth = font.Width(heading, 10);
  PaintGroove(canvas, x0, y0, x1, y1, textLeft - 3, textLeft + textWidth + 2);
  font.Draw(canvas, heading, 10, textLeft, y0 + 4, kHeading, 0.5f);
}

// A small ringed planet, lit from the upper left: the game's emblem, kept
// dim so it decorates the empty corner without drawing the eye from the
// buttons.
void PaintPlanet(Canvas& canvas, float cx, float cy, float radius) {
  const float tilt = 0.3f, ca = std::cos(tilt), sa = std::sin(tilt);
  for (int y = int(cy - radius * 2); y <= int(cy + radius * 2); ++y)
    for (int x = int(cx - radius * 2); x <= int(cx + radius * 2); ++x) {
      if (!canvas.Inside(x, y)) continue;
      const float dx = (float(x) + 0.5f - cx) / radius, dy = (float(y) + 0.5f - cy) / radius;
      // The ring plane, flattened to a thin ellipse.
      const float rx = dx * ca + dy * sa, ry = (-dx * sa + dy * ca) / 0.26f;
      const float ringRadius = std::sqrt(rx * rx + ry * ry);
      const float ring = Smoothstep(1.3f, 1.36f, ringRadius) *
                         Smoothstep(1.85f, 1.78f, ringRadius) *
                         (0.55f + 0.45f * Fbm(ringRadius * 8, 0.5f, 731, 2));
      const float r = std::sqrt(dx * dx + dy * dy);
      const bool ringInFront = ry > 0;
      if (ring > 0 && !ringInFront) canvas.Blend(x, y, Scale(kSteel, 0.55f), ring * 0.7f);
      if (r < 1.0f) {
        const float nz = std::sqrt(1 - r * r);
        const float lit = std::max(0.0f, -0.55f * dx - 0.5f * dy + 0.65f * nz);
        const float bands = 0.5f + 0.5f * Fbm(dx * 1.2f, (dy - 0.3f * dx) * 6, 732, 4);
        const Colour surface =
            Ramp({{0.0f, kNightBlue}, {0.6f, kSteelBlue}, {1.0f, kIceBlue}}, bands);
        canvas.Blend(x, y, Scale(surface, 0.08f + 0.62f * lit), Coverage(r, 1.0f, 0.06f));
      }
      if (ring > 0 && ringInFront) canvas.Blend(x, y, Scale(kSteel, 0.6f), ring * 0.75f);
    }
}

// A small domed rivet.
void PaintRivet(Canvas& canvas, float cx, float cy) {
  for (int y = int(cy) - 3; y <= int(cy) + 3; ++y)
    for (int x = int(cx) - 3; x <= int(cx) + 3; ++x) {
      const float dx = float(x) + 0.5f - cx, dy = float(y) + 0.5f - cy;
      const float cover = Coverage(std::sqrt(dx * dx + dy * dy), 2.2f, 0.6f);
      const float lit = Clamp01(0.55f - 0.25f * dx - 0.25f * dy);
      canvas.Blend(x, y, Mix(kBoxEdgeDark, kSteel, lit), cover);
    }
}

// The title strip: a deep blue band with a bright rule at its foot, the
// window's name, and the close box with its cross.
void PaintTitle(Canvas& canvas, LabelFont& font) {
  for (int y = 0; y < kConfigTitleHeight; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float t = (float(y) + 0.5f) / kConfigTitleHeight;
      const float sheen = 0.5f + 0.5f * Fbm(float(x) * 0.02f, float(y) * 0.3f, 721, 2);
      Colour c = Mix(Scale(kSteelBlue, 0.55f), kNightBlue, Smoothstep(0.0f, 1.0f, t));
      canvas.At(x, y) = Scale(c, 0.85f + 0.2f * sheen);
    }
  for (int x = 0; x < kSize; ++x) {
    const float fade = 1 - std::pow(std::fabs(float(x) - 128) / 128, 2.0f);
    canvas.At(x, kConfigTitleHeight - 1) = Mix(kNightBlue, kIceBlue, 0.25f + 0.55f * fade);
    canvas.Blend(x, kConfigTitleHeight, kBoxEdgeDark, 0.7f);
  }
  // Grip lines at the left end of the strip say "drag here".
  for (int i = 0; i < 3; ++i)
    for (int y = 5; y < 15; ++y) {
      canvas.Blend(5 + 3 * i, y, kBoxEdgeLight, 0.5f);
      canvas.Blend(6 + 3 * i, y, kBoxEdgeDark, 0.5f);
    }
  font.Draw(canvas, "Halvor wars konfig", 13, 18, 14, kLabel);

  const ConfigBox& close = kConfigCloseBox;
  PaintBox(canvas, close, Colour{0.24f, 0.14f, 0.16f});
  const float cx = float(close.x0 + close.x1) / 2, cy = float(close.y0 + close.y1) / 2;
  for (int y = close.y0 + 1; y < close.y1 - 1; ++y)
    for (int x = close.x0 + 1; x < close.x1 - 1; ++x) {
      const float px = float(x) + 0.5f - cx, py = float(y) + 0.5f - cy;
      const float d = std::min(SegmentDistance(px, py, -3.6f, -3.6f, 3.6f, 3.6f),
                               SegmentDistance(px, py, -3.6f, 3.6f, 3.6f, -3.6f));
      canvas.Blend(x, y, Mix(kSteel, kWhite, 0.4f), Coverage(d, 0.9f, 0.6f));
    }
}

// Flags drawn with 4 × 4 samples per pixel so their diagonals stay clean.
// `colourAt(u, v)` gives the flag's colour at u, v in 0..1 across and down.
template <class FlagColour>
void PaintFlag(Canvas& canvas, int left, int top, int width, int height, FlagColour&& colourAt) {
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      Colour sum;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
          const float u = (float(x) + (float(sx) + 0.5f) / 4) / float(width);
          const float v = (float(y) + (float(sy) + 0.5f) / 4) / float(height);
          sum = Add(sum, colourAt(u, v));
        }
      // A gentle fold shading, and the flag a little dimmed so the glow
      // over the chosen language stands out.
      const float fold = 0.85f + 0.12f * std::sin(float(x) / float(width) * 6.2831853f * 1.3f);
      canvas.At(left + x, top + y) = Scale(sum, fold * 0.8f / 16);
    }
  for (int x = left - 1; x <= left + width; ++x) {
    canvas.Blend(x, top - 1, kBoxEdgeDark, 0.8f);
    canvas.Blend(x, top + height, kBoxEdgeDark, 0.8f);
  }
  for (int y = top; y < top + height; ++y) {
    canvas.Blend(left - 1, y, kBoxEdgeDark, 0.8f);
    canvas.Blend(left + width, y, kBoxEdgeDark, 0.8f);
  }
}

Colour CzechFlag(float u, float v) {
  const Colour white{0.95f, 0.95f, 0.95f}, red{0.82f, 0.1f, 0.14f}, blue{0.07f, 0.27f, 0.6f};
  // The blue wedge reaches from the hoist to half the flag's width.
  if (u < 0.5f * (1 - std::fabs(v - 0.5f) * 2)) return blue;
  return v < 0.5f ? white : red;
}

Colour UnionFlag(float u, float v) {
  const Colour white{0.95f, 0.95f, 0.95f}, red{0.8f, 0.08f, 0.14f}, blue{0.05f, 0.14f, 0.42f};
  // Measured in flag heights, so the stripes keep their width on a 2:1 flag.
  const float x = (u - 0.5f) * 2, y = (v - 0.5f);
  const float d1 = std::fabs(x * 0.5f - y) * 0.894f;  // distance to each diagonal
  const float d2 = std::fabs(x * 0.5f + y) * 0.894f;
  if (std::fabs(x) < 0.1f || std::fabs(y) < 0.1f) return red;
  if (std::fabs(x) < 0.167f || std::fabs(y) < 0.167f) return white;
  // The red diagonals sit off-centre, counter-changed around the middle.
  const bool upperLeftOrLowerRight = (x < 0) == (y < 0);
  const float d = upperLeftOrLowerRight ? d1 : d2;
  const float offset = (x < 0) ? -0.02f : 0.02f;
  if (std::fabs(d + offset) < 0.033f) return red;
  if (d < 0.1f) return white;
  return blue;
}

// A language plate: the flag above its word, on a box the glow lights up.
void PaintLanguage(Canvas& canvas, LabelFont& font, const ConfigBox& box, bool czech,
                   std::string_view word) {
  PaintBox(canvas, box, kBoxFill);
  const int flagWidth = 28, flagHeight = czech ? 18 : 14;
  const int left = (box.x0 + box.x1) / 2 - flagWidth / 2;
  const int top = box.y0 + 4 + (18 - flagHeight) / 2;
  if (czech)
    PaintFlag(canvas, left, top, flagWidth, flagHeight, CzechFlag);
  else
    PaintFlag(canvas, left, top, flagWidth, flagHeight, UnionFlag);
  font.DrawCentred(canvas, word, 11, float(box.x0 + box.x1) / 2, box.y1 - 5, kLabel);
}

}  // namespace

bool MakeConfigArt() {
  LabelFont font;
  if (!font.Open()) {
    fprintf(stderr, "halvora_gen: no serif font for the configuration window's labels\n");
    return false;
  }
  Canvas canvas;
  PaintGround(canvas);
  PaintTitle(canvas, font);
  PaintPlanet(canvas, 196, 44, 13);

  // Resolution: four rows on the left under their heading.
  PaintGroup(canvas, font, "Rozlišení / Resolution", 9, 25, 112, 159);
  for (int row = 0; row < kConfigResolutionRows; ++row) {
    const ConfigBox box = ConfigResolutionBox(row);
    PaintBox(canvas, box, kBoxFill);
    font.DrawCentred(canvas, kConfigResolutionLabels[row], 12, float(box.x0 + box.x1) / 2,
                     box.y1 - 8, kLabel);
  }

  // Colour depth: two rows on the right.
  PaintGroup(canvas, font, "Barvy / Colours", 134, 74, 213, 143);
  for (int row = 0; row < 2; ++row) {
    const ConfigBox box = ConfigDepthBox(row);
    PaintBox(canvas, box, kBoxFill);
    font.DrawCentred(canvas, kConfigDepthLabels[row], 12, float(box.x0 + box.x1) / 2, box.y1 - 8,
                     kLabel);
  }

  // Language: two plates at the foot, the Czech one first.
  font.Draw(canvas, "Jazyk / Language", 10, 12, 185, kHeading, 0.5f);
  PaintLanguage(canvas, font, kConfigCzechLabel, true, "Česky");
  PaintLanguage(canvas, font, kConfigEnglishLabel, false, "English");

  // OK: the largest button, a little bluer than the others.
  PaintBox(canvas, kConfigOkBox, Mix(kBoxFill, kSteelBlue, 0.25f));
  font.DrawCentred(canvas, "OK", 18, float(kConfigOkBox.x0 + kConfigOkBox.x1) / 2,
                   kConfigOkBox.y1 - 10, kLabel);

  // The hint along the foot, and rivets in the corners of the frame.
  font.DrawCentred(canvas, "Enter = OK      Esc = konec / quit", 9, 128, 246, kHeading, 0.4f);
  for (float x : {6.0f, 250.0f}) PaintRivet(canvas, x, 250);

  // The window's frame: a light outer edge at the top and left, dark at the
  // bottom and right, as on every raised plate of the interface.
  for (int i = 0; i < kSize; ++i) {
    canvas.Blend(i, 0, kBoxEdgeLight, 0.5f);
    canvas.Blend(0, i, kBoxEdgeLight, 0.5f);
    canvas.Blend(i, kSize - 1, kBoxEdgeDark, 0.8f);
    canvas.Blend(kSize - 1, i, kBoxEdgeDark, 0.8f);
  }
  return WriteJpeg("tex\\interface\\init.jpg", canvas.ToPicture());
}
