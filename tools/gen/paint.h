// Painting helpers for the generated textures: per-pixel painting, a float
// canvas for adding glows (with optional wrap-around for tiling pictures),
// and distance functions for crisp vector shapes.
#pragma once

#include <vector>

#include "tools/gen/image_write.h"
#include "tools/gen/noise.h"

struct Rgba {
  Colour colour;
  float alpha = 1;
};

// Calls paint(x, y) with pixel-centre coordinates (x + 0.5, y + 0.5), top
// row first, for every pixel of a new picture.
template <class PaintPixel>
Picture Paint(int width, int height, PaintPixel&& paint) {
  Picture picture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const Rgba v = paint(float(x) + 0.5f, float(y) + 0.5f);
      picture.Set(x, y, v.colour, v.alpha);
    }
  return picture;
}

// Light added up in floats, turned into a picture at the end.
class GlowCanvas {
 public:
  GlowCanvas(int width, int height, bool wrap);
  int width() const { return width_; }
  int height() const { return height_; }
  Colour& At(int x, int y) { return light_[size_t(y) * size_t(width_) + size_t(x)]; }
  // A round glow: colour × intensity × exp(-(d / radius)²), cut off at 4 radii.
  void AddGlow(float cx, float cy, float radius, Colour colour, float intensity);
  // Thin diffraction spikes along the axes, rotated by `angle` radians.
  void AddSpikes(float cx, float cy, float length, float angle, Colour colour, float intensity);
  // Opaque picture of the light (alpha 1), or alpha from brightness when
  // `alphaFromLight` is set.
  Picture ToPicture(bool alphaFromLight = false) const;

 private:
  // Visits the pixels within `reach` of (cx, cy), passing the offset from
  // the centre (wrapped to the nearest copy on a tiling canvas).
  template <class Visit>
  void ForArea(float cx, float cy, float reach, Visit&& visit);

  int width_, height_;
  bool wrap_;
  std::vector<Colour> light_;
};

// Distance from a point to the segment a-b.
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by);
// Coverage of a shape edge for anti-aliasing: 1 well inside (distance below
// `edge` − `soft`), 0 well outside.
float Coverage(float distance, float edge, float soft = 0.75f);
// Signed distance to a closed polygon (negative inside, even-odd rule);
// `points` holds x, y pairs.
float PolygonDistance(const float* points, int count, float px, float py);
// Angle of (x, y) from the positive x axis in 0..1 turns.
float Turns(float x, float y);
