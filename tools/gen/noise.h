// Noise and colour helpers for the generated artwork.
//
// Everything here is a pure function of its arguments and a seed, so the
// generator writes the same bytes on every run. The noise functions take an
// optional lattice period: with period P > 0 the noise repeats every P units
// in x and y, which makes textures that tile seamlessly (sample x and y in
// 0..P across the picture).
#pragma once

#include <cstdint>
#include <initializer_list>

// A small seeded generator (PCG32) for placing stars, sparks and the like.
class Rng {
 public:
  explicit Rng(uint64_t seed);
  uint32_t Next();
  // Uniform in [0, 1).
  float Unit();
  float Range(float low, float high);
  // Uniform integer 0 <= value < n (0 for n <= 0).
  int Below(int n);

 private:
  uint64_t state_;
};

// A well-mixed 32-bit hash of a lattice point and a seed.
uint32_t HashPoint(int x, int y, uint32_t seed);

// Smoothly interpolated random values on the integer lattice, 0..1.
float ValueNoise(float x, float y, uint32_t seed, int period = 0);
// Gradient noise, roughly -1..1, zero at lattice points.
float PerlinNoise(float x, float y, uint32_t seed, int period = 0);
// Sum of `octaves` Perlin octaves, each twice the frequency (and period) of
// the last and `gain` times its weight; normalised to roughly -1..1.
float Fbm(float x, float y, uint32_t seed, int octaves, int period = 0, float gain = 0.5f);
// Ridged variant (sharp bright creases, like filaments of gas), 0..1.
float RidgedFbm(float x, float y, uint32_t seed, int octaves, int period = 0, float gain = 0.5f);

float Clamp01(float v);
float Smoothstep(float edge0, float edge1, float x);
float Mix(float a, float b, float t);
// 0..1 to a byte, rounded and clamped.
uint8_t ToByte(float v);

struct Colour {
  float r = 0, g = 0, b = 0;
};

Colour Mix(Colour a, Colour b, float t);
Colour Scale(Colour c, float k);
Colour Add(Colour a, Colour b);

// A colour ramp: stops at increasing positions; t is clamped to the ends.
struct ColourStop {
  float at;
  Colour colour;
};
Colour Ramp(std::initializer_list<ColourStop> stops, float t);

// The game's palette, shared by the pictures so they belong together.
namespace palette {
inline constexpr Colour kDeepSpace{0.01f, 0.015f, 0.04f};
inline constexpr Colour kNightBlue{0.04f, 0.08f, 0.2f};
inline constexpr Colour kSteelBlue{0.27f, 0.42f, 0.62f};
inline constexpr Colour kIceBlue{0.62f, 0.8f, 1.0f};
inline constexpr Colour kSteel{0.7f, 0.76f, 0.84f};
inline constexpr Colour kWhite{1.0f, 1.0f, 1.0f};
inline constexpr Colour kEmber{0.55f, 0.08f, 0.02f};
inline constexpr Colour kFireOrange{1.0f, 0.45f, 0.08f};
inline constexpr Colour kFlameYellow{1.0f, 0.85f, 0.45f};
inline constexpr Colour kVioletGas{0.32f, 0.14f, 0.48f};
inline constexpr Colour kTealGas{0.1f, 0.45f, 0.55f};
}  // namespace palette
