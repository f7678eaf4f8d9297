/*
 * Provides deterministic noise and colour helpers. HashPoint mixes a lattice point and a seed into
 * 32 bits. Value and gradient noise read that hash at the four corners of a cell, optionally
 * wrapped by period, and blend the corners with a quintic fade. Fbm and RidgedFbm sum octaves that
 * double frequency and period, so a tiling base stays tiling. Rng is a separate PCG32 stream, and
 * the colour functions interpolate per channel.
 */
#include "tools/gen/noise.h"

#include <cmath>

namespace {

// Wraps a lattice coordinate into 0..period-1 (no wrapping for period 0).
int Wrap(int i, int period) {
  // A period of 0 or less leaves coordinates unwrapped, so the noise never repeats.
  if (period <= 0) return i;
  // C++ % keeps the dividend's sign, so -1 % 4 is -1, which is fixed up to 3.
  int m = i % period;
  return m < 0 ? m + period : m;
}

// Quintic fade: zero first and second derivatives at the lattice points, so
// neighbouring cells join without visible creases.
float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

float LatticeValue(int x, int y, uint32_t seed, int period) {
  // The top 24 bits of the hash are used because they fit a float's mantissa exactly, giving [0,
  // 1).
  return float(HashPoint(Wrap(x, period), Wrap(y, period), seed) >> 8) / float(1u << 24);
}

float GradientDot(int x, int y, float dx, float dy, uint32_t seed, int period) {
  const uint32_t h = HashPoint(Wrap(x, period), Wrap(y, period), seed);
  // The hash becomes an angle in [0, 2π), that is, a unit gradient.
  const float angle = float(h >> 8) / float(1u << 24) * 6.2831853f;
  return std::cos(angle) * dx + std::sin(angle) * dy;
}

}  // namespace

// The seed is passed through one LCG step, and the constructor discards the first output.
Rng::Rng(uint64_t seed) : state_(seed * 6364136223846793005ull + 1442695040888963407ull) { Next(); }

uint32_t Rng::Next() {
  const uint64_t old = state_;
  state_ = old * 6364136223846793005ull + 1442695040888963407ull;
  // The PCG32 output step: xorshift the old state, then rotate by its top 5 bits.
  const uint32_t xorshifted = uint32_t(((old >> 18u) ^ old) >> 27u);
  const uint32_t rot = uint32_t(old >> 59u);
  // & 31 keeps the left shift below 32 when rot is 0.
  return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
}

float Rng::Unit() { return float(Next() >> 8) / float(1u << 24); }

float Rng::Range(float low, float high) { return low + (high - low) * Unit(); }

int Rng::Below(int n) { return n <= 0 ? 0 : int(Next() % uint32_t(n)); }

uint32_t HashPoint(int x, int y, uint32_t seed) {
  uint32_t h = seed * 0x9E3779B9u;
  h ^= uint32_t(x) * 0x85EBCA6Bu;
  h = (h << 13) | (h >> 19);
  h ^= uint32_t(y) * 0xC2B2AE35u;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return h;
}

float ValueNoise(float x, float y, uint32_t seed, int period) {
  const float fx = std::floor(x), fy = std::floor(y);
  const int ix = int(fx), iy = int(fy);
  const float tx = Fade(x - fx), ty = Fade(y - fy);
  const float a = LatticeValue(ix, iy, seed, period);
  const float b = LatticeValue(ix + 1, iy, seed, period);
  const float c = LatticeValue(ix, iy + 1, seed, period);
  const float d = LatticeValue(ix + 1, iy + 1, seed, period);
  // Bilinear blend with faded weights; at tx = ty = 0 the result is exactly a.
  return Mix(Mix(a, b, tx), Mix(c, d, tx), ty);
}

float PerlinNoise(float x, float y, uint32_t seed, int period) {
  const float fx = std::floor(x), fy = std::floor(y);
  const int ix = int(fx), iy = int(fy);
  const float dx = x - fx, dy = y - fy;
  const float a = GradientDot(ix, iy, dx, dy, seed, period);
  const float b = GradientDot(ix + 1, iy, dx - 1, dy, seed, period);
  const float c = GradientDot(ix, iy + 1, dx, dy - 1, seed, period);
  const float d = GradientDot(ix + 1, iy + 1, dx - 1, dy - 1, seed, period);
  const float tx = Fade(dx), ty = Fade(dy);
  // Plain 2D gradient noise stays within about ±0.7; stretch it to about ±1.
  return 1.41f * Mix(Mix(a, b, tx), Mix(c, d, tx), ty);
}

float Fbm(float x, float y, uint32_t seed, int octaves, int period, float gain) {
  float sum = 0, weight = 1, total = 0;
  for (int o = 0; o < octaves; ++o) {
    // Each octave gets its own seed so the octaves are uncorrelated; period doubles with
    // frequency, so every octave tiles over the same picture.
    sum += weight * PerlinNoise(x, y, seed + uint32_t(o) * 101u, period);
    total += weight;
    weight *= gain;
    x *= 2;
    y *= 2;
    period *= 2;
  }
  // The sum is divided by the total weight; with gain 0.5 and 3 octaves the total is 1.75. With 0
  // octaves the result is 0.
  return total > 0 ? sum / total : 0;
}

float RidgedFbm(float x, float y, uint32_t seed, int octaves, int period, float gain) {
  float sum = 0, weight = 1, total = 0;
  for (int o = 0; o < octaves; ++o) {
    // 1 - |n| peaks where the noise crosses zero, and squaring it sharpens those creases.
    const float ridge = 1 - std::fabs(PerlinNoise(x, y, seed + uint32_t(o) * 131u, period));
    sum += weight * ridge * ridge;
    total += weight;
    weight *= gain;
    x *= 2;
    y *= 2;
    period *= 2;
  }
  return total > 0 ? sum / total : 0;
}

float Clamp01(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }

float Smoothstep(float edge0, float edge1, float x) {
  const float t = Clamp01((x - edge0) / (edge1 - edge0));
  return t * t * (3 - 2 * t);
}

float Mix(float a, float b, float t) { return a + (b - a) * t; }

// Adding 0.5 rounds to the nearest byte: 0.5 gives 128.
uint8_t ToByte(float v) { return uint8_t(Clamp01(v) * 255.0f + 0.5f); }

Colour Mix(Colour a, Colour b, float t) {
  return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t)};
}

Colour Scale(Colour c, float k) { return {c.r * k, c.g * k, c.b * k}; }

Colour Add(Colour a, Colour b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }

// Needs at least one stop, with stops in increasing order. With stops at 0 and 1, t = 0.25 mixes
// 25% of the way from the first colour to the second.
Colour Ramp(std::initializer_list<ColourStop> stops, float t) {
  const ColourStop* first = stops.begin();
  const ColourStop* last = stops.end() - 1;
  if (t <= first->at) return first->colour;
  if (t >= last->at) return last->colour;
  for (const ColourStop* s = first; s != last; ++s) {
    const ColourStop* next = s + 1;
    if (t <= next->at) return Mix(s->colour, next->colour, (t - s->at) / (next->at - s->at));
  }
  return last->colour;
}
