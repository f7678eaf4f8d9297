#include "services/geometry.h"

#include <cmath>

#include "assets/trig.h"

float Distance2D(float x1, float y1, float x2, float y2) {
  return std::fabs(std::sqrt(DistanceSquared2D(x1, y1, x2, y2)));
}

float DistanceSquared2D(float x1, float y1, float x2, float y2) {
  float dx = x1 - x2;
  float dy = y1 - y2;
  return dx * dx + dy * dy;
}

float Distance3D(float x1, float y1, float z1, float x2, float y2, float z2) {
  float flat = Distance2D(x1, z1, x2, z2);
  float dy = y1 - y2;
  return std::sqrt(flat * flat + dy * dy);
}

float Heading(float x1, float y1, float x2, float y2) {
  // The inputs are shifted by 100 before the differences are taken; this
  // decides how they round, so it is part of the result.
  const float shift = 100.0f;
  x1 += shift;
  y1 += shift;
  x2 += shift;
  y2 += shift;
  float dx = x2 - x1;
  float dy = y2 - y1;
  float d = std::sqrt(dx * dx + dy * dy);
  float ratio = std::fabs(dx) / d;  // 0 / 0 for equal points: FastArcSin gives 0
  if (std::isinf(d) && std::isfinite(dx) && std::isfinite(dy)) {
    // The squares overflowed although both differences are finite: measure
    // the same direction on a copy scaled down by a power of two. (They cannot
    // underflow: after the shift a nonzero difference is at least one unit in
    // the last place of a value near 0, far above the float minimum.)
    const float scale = 0x1p-100f;
    float sx = dx * scale;
    float sy = dy * scale;
    ratio = std::fabs(sx) / std::sqrt(sx * sx + sy * sy);
  }
  float base = FastArcSin(ratio);

  float heading;
  if (dx >= 0.0f && dy >= 0.0f) {
    heading = base;  // the first quadrant, the positive axes, equal points
  } else if (dx >= 0.0f && dy < 0.0f) {
    heading = 180.0f - base;
  } else if (dx < 0.0f && dy < 0.0f) {
    heading = 180.0f + base;
  } else {
    heading = -base;
    if (heading < 0.0f) heading += 360.0f;
  }
  // Not-a-number inputs fall through every comparison to the last branch.
  return heading > 0.0f ? heading : 0.0f;
}
