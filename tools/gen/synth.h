// Sound synthesis building blocks for the generated samples and music:
// a seeded random source, oscillators, filters, envelopes, a reverb and the
// finishing steps (normalising, edge fades, seamless loops, 16-bit output).
//
// Everything is deterministic: the same seed and parameters give the same
// samples on every run. All signal values are floats around -1..1.
#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace synth {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// PCG32: small, fast and with good statistics.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed * 6364136223846793005ULL + 1442695040888963407ULL) {
    Next();
  }
  uint32_t Next() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + 1442695040888963407ULL;
    uint32_t shifted = uint32_t(((old >> 18) ^ old) >> 27);
    uint32_t rot = uint32_t(old >> 59);
    return (shifted >> rot) | (shifted << ((32 - rot) & 31));
  }
  float Unit() { return float(Next() >> 8) * (1.0f / 16777216.0f); }  // [0, 1)
  float Bipolar() { return Unit() * 2.0f - 1.0f; }                    // [-1, 1)
  float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
  int Below(int n) { return n > 0 ? int(Next() % uint32_t(n)) : 0; }

 private:
  uint64_t state_;
};

// Sine from a table (linear interpolation); phase in cycles, any value.
constexpr int kSineTableSize = 4096;
extern const float* const sineTable;  // kSineTableSize + 1 values, one full cycle
inline float Sine(double phase) {
  double pos = (phase - std::floor(phase)) * kSineTableSize;
  int i = int(pos);
  float frac = float(pos - i);
  return sineTable[i] + (sineTable[i + 1] - sineTable[i]) * frac;
}

// Band-limited sawtooth and pulse (polyBLEP). Phase in cycles [0, 1);
// `step` is the phase increment per sample (frequency / rate).
float PolyBlep(float t, float step);
inline float Saw(float phase, float step) { return 2.0f * phase - 1.0f - PolyBlep(phase, step); }
float Pulse(float phase, float step, float width);
inline float Triangle(float phase) { return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase; }

inline float MidiHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

// One-pole low-pass; `Set` takes the cutoff in Hz.
struct OnePole {
  float a = 1, z = 0;
  void Set(float hz, float rate) { a = 1.0f - std::exp(-kTwoPi * hz / rate); }
  float Low(float x) { return z += a * (x - z); }
  float High(float x) { return x - Low(x); }
};

// State-variable filter (topology-preserving): low, band and high outputs of
// one input. Stable for any cutoff below Nyquist.
struct Svf {
  float g = 0, k = 1, ic1 = 0, ic2 = 0;
  float low = 0, band = 0, high = 0;
  void Set(float hz, float q, float rate);
  void Run(float x);
};

// Exponential attack-decay and attack-decay-sustain-release shapes, as
// functions of time so notes can be rendered independently.
float AttackDecay(float t, float attack, float decay);  // decay: time constant
float Adsr(float t, float length, float attack, float decay, float sustain, float release);

// A Freeverb-style stereo reverb (eight combs, four all-passes per side).
class Reverb {
 public:
  Reverb(float rate, float roomSize, float damping);
  // Adds the wet signal of `in` (mono send) to left and right.
  void Process(const std::vector<float>& in, std::vector<float>& left, std::vector<float>& right,
               float wet);

 private:
  struct Comb {
    std::vector<float> buf;
    size_t pos = 0;
    float store = 0;
  };
  struct AllPass {
    std::vector<float> buf;
    size_t pos = 0;
  };
  Comb combs_[2][8];
  AllPass allPasses_[2][4];
  float feedback_, damp_;
};

// ---- finishing -----------------------------------------------------------

// Removes DC with a gentle high-pass (about 20 Hz).
void RemoveDc(std::vector<float>& x, float rate);
// Raised-cosine fades over the first and last samples.
void FadeEdges(std::vector<float>& x, float rate, float fadeInSeconds, float fadeOutSeconds);
// Scales so that the largest magnitude is `peak`.
void Normalise(std::vector<float>& x, float peak);
// Makes the sound loop without a seam: the last `overlap` samples are
// cross-faded (equal power) into the start and then dropped.
void MakeSeamlessLoop(std::vector<float>& x, size_t overlap);
// To signed 16-bit with rounding (values are clamped to the range).
std::vector<int16_t> ToPcm16(const std::vector<float>& x);

}  // namespace synth
