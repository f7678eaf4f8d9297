// The start-up textures: each must load through the game's own loader, have
// the size and channels the drawing code relies on, and keep the layout rules
// of its picture (clear borders on sprites, tiling backgrounds, the halves
// and cells of the sprite sheets).
#include <algorithm>
#include <cstdlib>
#include <string>

#include "assets/textures.h"
#include "tools/check/check.h"

namespace {

enum class Loader { Bmp, Jpg, MaskedJpg, Tga };

// Layout rules, combined as bits.
enum Rule : unsigned {
  kClearBorder = 1,   // nothing shows along the picture's edges
  kClearCells = 4,    // ... nor along the edges of its 64 × 64 cells
  kTiles = 8,         // opposite edges join without a seam
  kSolidHalves = 16,  // both halves have texels that pass the 0.35 alpha test
};

struct StartupTexture {
  const char* path;
  Loader loader;
  int width, height, channels;
  unsigned rules;
};

const StartupTexture kStartupTextures[] = {
    {"tex\\particle.tga", Loader::Tga, 64, 64, 4, kClearBorder},
    {"tex\\smoke.tga", Loader::Tga, 128, 128, 4, kClearBorder},
    {"tex\\galaxico.tga", Loader::Tga, 64, 64, 4, kClearBorder},
    {"tex\\energy.bmp", Loader::Bmp, 256, 16, 3, 0},
    {"tex\\pozadi.jpg", Loader::Jpg, 512, 512, 4, kTiles},
    {"tex\\background.jpg", Loader::Jpg, 512, 512, 4, kTiles},
    {"tex\\explode.jpg", Loader::Jpg, 256, 256, 4, kClearBorder},
    {"tex\\zivot.bmp", Loader::Bmp, 64, 128, 3, 0},
    {"tex\\shader.bmp", Loader::Bmp, 128, 128, 3, kClearBorder},
    {"tex\\ref.bmp", Loader::Bmp, 128, 128, 3, 0},
    {"tex\\interface\\logo.jpg", Loader::Jpg, 512, 512, 4, 0},
    {"tex\\interface\\buttons.tga", Loader::Tga, 128, 64, 4, kSolidHalves},
    {"tex\\space\\hvezdy.jpg", Loader::Jpg, 256, 512, 4, kClearCells},
    {"tex\\other\\halv.jpg", Loader::MaskedJpg, 128, 256, 4, 0},
    {"tex\\ukol.jpg", Loader::MaskedJpg, 64, 64, 4, 0},
    {"tex\\space\\planet007.jpg", Loader::Jpg, 256, 256, 4, 0},
    {"tex\\interface\\init.jpg", Loader::Jpg, 256, 256, 4, 0},
};

// Transparency comes from alpha where the file has it, else from black
// (pictures drawn additively or with source-colour blending).
bool HasAlpha(Loader loader) { return loader == Loader::Tga || loader == Loader::MaskedJpg; }

const uint8_t* Texel(const DecodedImage& image, int x, int y) {
  return &image.pixels[(size_t(y) * size_t(image.width) + size_t(x)) * size_t(image.channels)];
}

// How much a texel shows: its alpha, or its brightest channel.
int Visibility(const DecodedImage& image, bool alpha, int x, int y) {
  const uint8_t* t = Texel(image, x, y);
  return alpha ? t[3] : std::max({t[0], t[1], t[2]});
}

// The most visible texel on the edges of the rectangle.
int EdgeVisibility(const DecodedImage& image, bool alpha, int x0, int y0, int width, int height) {
  int most = 0;
  for (int x = x0; x < x0 + width; ++x)
    most = std::max(
        {most, Visibility(image, alpha, x, y0), Visibility(image, alpha, x, y0 + height - 1)});
  for (int y = y0; y < y0 + height; ++y)
    most = std::max(
        {most, Visibility(image, alpha, x0, y), Visibility(image, alpha, x0 + width - 1, y)});
  return most;
}

// Mean colour difference between texel (x0, y0) + k·step and (x1, y1) + k·step.
double LineDifference(const DecodedImage& image, int x0, int y0, int x1, int y1, int stepX,
                      int stepY, int count) {
  double sum = 0;
  for (int k = 0; k < count; ++k) {
    const uint8_t* a = Texel(image, x0 + k * stepX, y0 + k * stepY);
    const uint8_t* b = Texel(image, x1 + k * stepX, y1 + k * stepY);
    for (int c = 0; c < 3; ++c) sum += std::abs(int(a[c]) - int(b[c]));
  }
  return sum / (count * 3.0);
}

// A seam shows as a jump between the last and the first column (row) that
// is clearly larger than the picture's usual step between neighbours.
bool Tiles(const DecodedImage& image) {
  const int w = image.width, h = image.height;
  double usualX = 0, usualY = 0;
  for (int x = 0; x + 1 < w; ++x) usualX += LineDifference(image, x, 0, x + 1, 0, 0, 1, h);
  for (int y = 0; y + 1 < h; ++y) usualY += LineDifference(image, 0, y, 0, y + 1, 1, 0, w);
  usualX /= w - 1;
  usualY /= h - 1;
  const double seamX = LineDifference(image, w - 1, 0, 0, 0, 0, 1, h);
  const double seamY = LineDifference(image, 0, h - 1, 0, 0, 1, 0, w);
  return seamX <= 2 * usualX + 2 && seamY <= 2 * usualY + 2;
}

bool Load(const StartupTexture& t, DecodedImage& image) {
  switch (t.loader) {
    case Loader::Bmp:
      return LoadBmpImage(t.path, image);
    case Loader::Jpg:
      return LoadJpegImage(t.path, image);
    case Loader::MaskedJpg:
      return LoadJpegMaskedImage(t.path, image);
    case Loader::Tga:
      return LoadTgaImage(t.path, image);
  }
  return false;
}

void CheckLayout(const StartupTexture& t, const DecodedImage& image, CheckReport& report) {
  // Allow for JPG ringing around black.
  const int clear = HasAlpha(t.loader) ? 4 : 16;
  const bool alpha = HasAlpha(t.loader);
  const int w = image.width, h = image.height;
  if ((t.rules & kClearBorder) && EdgeVisibility(image, alpha, 0, 0, w, h) > clear)
    report.Problem(t.path, "shows along its edges (sprites must fade out before the border)");
  if (t.rules & kClearCells)
    for (int y = 0; y + 64 <= h; y += 64)
      for (int x = 0; x + 64 <= w; x += 64)
        if (EdgeVisibility(image, alpha, x, y, 64, 64) > clear)
          report.Problem(t.path, "cell at column " + std::to_string(x / 64) + ", row " +
                                     std::to_string(y / 64) + " shows along its edges");
  if ((t.rules & kTiles) && !Tiles(image)) report.Problem(t.path, "does not tile seamlessly");
  if (t.rules & kSolidHalves) {
    for (int half = 0; half < 2; ++half) {
      bool solid = false;
      for (int y = 0; y < h && !solid; ++y)
        for (int x = half * w / 2; x < (half + 1) * w / 2 && !solid; ++x)
          solid = Texel(image, x, y)[3] > 0.35 * 255;
      if (!solid)
        report.Problem(t.path, std::string(half ? "right" : "left") +
                                   " half is invisible under the alpha test");
    }
  }
}

}  // namespace

void CheckImages(CheckReport& report) {
  for (const StartupTexture& t : kStartupTextures) {
    report.filesChecked += t.loader == Loader::MaskedJpg ? 2 : 1;
    DecodedImage image;
    if (!Load(t, image)) {
      report.Problem(t.path, "does not load");
      continue;
    }
    if (image.width != t.width || image.height != t.height || image.channels != t.channels) {
      report.Problem(t.path, "is " + std::to_string(image.width) + " x " +
                                 std::to_string(image.height) + " with " +
                                 std::to_string(image.channels) + " channels, the game needs " +
                                 std::to_string(t.width) + " x " + std::to_string(t.height) +
                                 " with " + std::to_string(t.channels));
      continue;
    }
    CheckLayout(t, image, report);
  }
}
