/*
 * Accumulates floating-point light on a row-major canvas, turns it into a picture, and provides
 * distance helpers for vector shapes. AddGlow and AddSpikes both go through ForArea. ForArea walks
 * the square box around a centre, wraps or drops pixels that fall outside the canvas, and hands
 * the callback each pixel together with its offset from the centre. The brushes only add to a
 * pixel, so any number of calls stack. ToPicture reads the buffer once at the end.
 */
#include "tools/gen/paint.h"

#include <algorithm>
#include <cmath>

// The pixel count is multiplied in size_t, so a large width times height does not overflow int.
GlowCanvas::GlowCanvas(int width, int height, bool wrap)
    : width_(width), height_(height), wrap_(wrap), light_(size_t(width) * size_t(height)) {}

template <class Visit>
void GlowCanvas::ForArea(float cx, float cy, float reach, Visit&& visit) {
  // The box is rounded outward and inclusive. For cx = 10.3 and reach 2, x runs from 8 to 13, so
  // the brush weights must fade pixels beyond the reach themselves.
  const int x0 = int(std::floor(cx - reach)), x1 = int(std::ceil(cx + reach));
  const int y0 = int(std::floor(cy - reach)), y1 = int(std::ceil(cy + reach));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      int px = x, py = y;
      if (wrap_) {
        // The double modulo maps negative coordinates into range. For x = -1 and width 64: -1 % 64
        // = -1, then +64 gives 63, and % 64 gives 63.
        px = ((x % width_) + width_) % width_;
        py = ((y % height_) + height_) % height_;
      } else if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        continue;
      }
      // The offset is taken from the unwrapped x and y, measured to the pixel centre at +0.5.
      visit(At(px, py), float(x) + 0.5f - cx, float(y) + 0.5f - cy);
    }
}

void GlowCanvas::AddGlow(float cx, float cy, float radius, Colour colour, float intensity) {
  // The box reaches 4 radii. There the weight has fallen to exp(-16), about 1e-7 of the intensity.
  ForArea(cx, cy, radius * 4, [&](Colour& c, float dx, float dy) {
    const float k = intensity * std::exp(-(dx * dx + dy * dy) / (radius * radius));
    c = Add(c, Scale(colour, k));
  });
}

void GlowCanvas::AddSpikes(float cx, float cy, float length, float angle, Colour colour,
                           float intensity) {
  const float ca = std::cos(angle), sa = std::sin(angle);
  ForArea(cx, cy, length, [&](Colour& c, float dx, float dy) {
    // Rotates the offset into the spike's own frame.
    const float along = dx * ca + dy * sa, across = -dx * sa + dy * ca;
    float k = 0;
    // Two perpendicular spikes. Each one fades quadratically along its length and falls off as a
    // Gaussian across it: one pixel off the axis, exp(-1.5) ≈ 0.22.
    for (const auto& [a, b] : {std::pair{along, across}, std::pair{across, along}}) {
      // The fade reaches 0 at |a| = length. At half the length it is 0.5, or 0.25 once squared.
      const float fade = Clamp01(1 - std::fabs(a) / length);
      k += fade * fade * std::exp(-b * b * 1.5f);
    }
    c = Add(c, Scale(colour, intensity * k));
  });
}

Picture GlowCanvas::ToPicture(bool alphaFromLight) const {
  Picture picture(width_, height_);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const Colour c = light_[size_t(y) * size_t(width_) + size_t(x)];
      // Alpha is the brightest channel, clamped to 0..1.
      const float alpha = alphaFromLight ? Clamp01(std::max({c.r, c.g, c.b})) : 1.0f;
      picture.Set(x, y, c, alpha);
    }
  return picture;
}

float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
  const float vx = bx - ax, vy = by - ay;
  const float lengthSquared = vx * vx + vy * vy;
  // t is the projection onto the segment. A zero-length segment uses t = 0, so the result is the
  // distance to a.
  float t = lengthSquared > 0 ? ((px - ax) * vx + (py - ay) * vy) / lengthSquared : 0;
  // Clamping t makes points beyond either end measure to that endpoint.
  t = Clamp01(t);
  const float dx = px - (ax + t * vx), dy = py - (ay + t * vy);
  return std::sqrt(dx * dx + dy * dy);
}

float Coverage(float distance, float edge, float soft) {
  return Smoothstep(edge + soft, edge - soft, distance);
}

float PolygonDistance(const float* points, int count, float px, float py) {
  float best = 1e30f;
  bool inside = false;
  // j trails i and starts at the last point, so the closing edge is included. When count is 0 the
  // loop never runs and the result is 1e30.
  for (int i = 0, j = count - 1; i < count; j = i++) {
    const float xi = points[2 * i], yi = points[2 * i + 1];
    const float xj = points[2 * j], yj = points[2 * j + 1];
    best = std::min(best, SegmentDistance(px, py, xi, yi, xj, yj));
    // Even-odd ray cast to the right. The left test guarantees yi != yj, so the division never
    // sees zero.
    if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) inside = !inside;
  }
  return inside ? -best : best;
}

float Turns(float x, float y) {
  // atan2 over 2π gives -0.5..0.5, and negative values shift up by one. For (0, -1): -0.25 becomes
  // 0.75.
  const float t = std::atan2(y, x) / 6.2831853f;
  return t < 0 ? t + 1 : t;
}
