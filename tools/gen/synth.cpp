/*
 * Implements the signal pieces declared in synth.h. A sine table is filled once during static
 * initialisation. A polyBLEP correction is shared by Saw and Pulse. There is a trapezoidal
 * state-variable filter, time-based envelopes, and a Freeverb-style reverb whose delay lines are
 * sized in the constructor and keep their state across Process calls. The rest are in-place
 * finishing passes over float buffers. An Svf holds its memory between Run calls, so each instance
 * must process one stream in order.
 */
#include "tools/gen/synth.h"

#include <algorithm>
#include <array>

namespace synth {

namespace {

struct SineTable {
  // The extra last entry repeats the start of the cycle, so Sine can read i + 1 at the last index.
  float values[kSineTableSize + 1];
  SineTable() {
    for (int i = 0; i <= kSineTableSize; ++i)
      values[i] = float(std::sin(2.0 * std::numbers::pi * i / kSineTableSize));
  }
};
const SineTable table;

}  // namespace

const float* const sineTable = table.values;

float PolyBlep(float t, float step) {
  // A non-positive step means no correction.
  if (step <= 0) return 0;
  // Within one step after the wrap, t/step runs 0..1 and the correction rises from -1 at t = 0 to
  // 0 at t = step.
  if (t < step) {
    t /= step;
    return t + t - t * t - 1.0f;
  }
  // Just before the wrap, u runs -1..0 and the correction rises from 0 to 1 at t = 1.
  if (t > 1.0f - step) {
    t = (t - 1.0f) / step;
    return t * t + t + t + 1.0f;
  }
  return 0;
}

float Pulse(float phase, float step, float width) {
  // Shifts the phase so the falling edge at phase = width lands on the wrap. For example, phase =
  // width gives second = 1, which becomes 0.
  float second = phase + (1.0f - width);
  if (second >= 1.0f) second -= 1.0f;
  float v = phase < width ? 1.0f : -1.0f;
  // The correction is added at the rising edge (phase 0) and subtracted at the falling edge.
  v += PolyBlep(phase, step);
  v -= PolyBlep(second, step);
  return v;
}

void Svf::Set(float hz, float q, float rate) {
  // The clamp keeps tan finite. At 22050 Hz the cutoff tops out at 9922.5 Hz.
  hz = std::clamp(hz, 10.0f, rate * 0.45f);
  g = std::tan(std::numbers::pi_v<float> * hz / rate);
  // k is damping, 1/q. Flooring q at 0.1 caps k at 10.
  k = 1.0f / std::max(q, 0.1f);
}

void Svf::Run(float x) {
  float a1 = 1.0f / (1.0f + g * (g + k));
  float v3 = x - ic2;
  float v1 = a1 * ic1 + g * a1 * v3;
  float v2 = ic2 + g * v1;
  // Trapezoidal integrator updates. ic1 and ic2 are the only filter memory.
  ic1 = 2.0f * v1 - ic1;
  ic2 = 2.0f * v2 - ic2;
  low = v2;
  band = v1;
  high = x - k * v1 - v2;
}

float AttackDecay(float t, float attack, float decay) {
  if (t < 0) return 0;
  // Rises linearly to 1 at the attack time, then decays with time constant `decay`, reaching about
  // 0.37 one decay later. With attack 0 the ramp is skipped, so no division happens.
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

float Adsr(float t, float length, float attack, float decay, float sustain, float release) {
  if (t < 0) return 0;
  auto held = [&](float u) {
    if (u < attack) return u / attack;
    // While held, the level falls from 1 toward `sustain`.
    return sustain + (1.0f - sustain) * std::exp(-(u - attack) / decay);
  };
  if (t < length) return held(t);
  float r = t - length;
  if (r >= release) return 0;
  // Cosine release: reaches zero smoothly, so a note never ends in a click.
  return held(length) * 0.5f * (1.0f + std::cos(std::numbers::pi_v<float> * r / release));
}

Reverb::Reverb(float rate, float roomSize, float damping) : feedback_(roomSize), damp_(damping) {
  // Freeverb's tunings (at 44.1 kHz), scaled to the rate; the right side is
  // spread by 23 samples to decorrelate the channels.
  const int combTuning[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
  const int allPassTuning[4] = {556, 441, 341, 225};
  // Delay lengths scale with the rate. At 22050 Hz, the 1116-sample comb becomes 558 samples.
  float scale = rate / 44100.0f;
  for (int side = 0; side < 2; ++side) {
    for (int i = 0; i < 8; ++i)
      combs_[side][i].buf.assign(size_t((combTuning[i] + 23 * side) * scale), 0.0f);
    for (int i = 0; i < 4; ++i)
      allPasses_[side][i].buf.assign(size_t((allPassTuning[i] + 23 * side) * scale), 0.0f);
  }
}

void Reverb::Process(const std::vector<float>& in, std::vector<float>& left,
                     std::vector<float>& right, float wet) {
  for (size_t n = 0; n < in.size(); ++n) {
    // The input is scaled down before eight comb outputs are summed into it.
    float input = in[n] * 0.015f;
    for (int side = 0; side < 2; ++side) {
      float out = 0;
      for (Comb& c : combs_[side]) {
        float y = c.buf[c.pos];
        // A one-pole low-pass in the feedback path. damp_ = 0 leaves the echoes undamped.
        c.store = y * (1.0f - damp_) + c.store * damp_;
        c.buf[c.pos] = input + c.store * feedback_;
        if (++c.pos == c.buf.size()) c.pos = 0;
        out += y;
      }
      for (AllPass& a : allPasses_[side]) {
        float b = a.buf[a.pos];
        a.buf[a.pos] = out + b * 0.5f;
        if (++a.pos == a.buf.size()) a.pos = 0;
        // All-pass with a fixed 0.5 feedback.
        out = b - out;
      }
      (side == 0 ? left : right)[n] += out * wet;
    }
  }
}

void RemoveDc(std::vector<float>& x, float rate) {
  // First-order DC blocker: y = x - x1 + r y1.
  float r = 1.0f - kTwoPi * 20.0f / rate;
  float x1 = 0, y1 = 0;
  for (float& v : x) {
    float y = v - x1 + r * y1;
    x1 = v;
    y1 = y;
    v = y;
  }
}

void FadeEdges(std::vector<float>& x, float rate, float fadeInSeconds, float fadeOutSeconds) {
  // Fade lengths are in samples and capped at the buffer size.
  size_t in = std::min(x.size(), size_t(fadeInSeconds * rate));
  size_t out = std::min(x.size(), size_t(fadeOutSeconds * rate));
  for (size_t i = 0; i < in; ++i)
    x[i] *= 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * float(i) / float(in));
  for (size_t i = 0; i < out; ++i)
    x[x.size() - 1 - i] *= 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * float(i) / float(out));
}

void Normalise(std::vector<float>& x, float peak) {
  float top = 0;
  for (float v : x) top = std::max(top, std::fabs(v));
  // A silent buffer is left unchanged, which avoids dividing by zero.
  if (top <= 0) return;
  float gain = peak / top;
  for (float& v : x) v *= gain;
}

void MakeSeamlessLoop(std::vector<float>& x, size_t overlap) {
  // Buffers no longer than two overlaps are left untouched.
  if (overlap == 0 || x.size() <= 2 * overlap) return;
  size_t n = x.size() - overlap;
  for (size_t i = 0; i < overlap; ++i) {
    // The half-sample offset keeps both gains strictly between 0 and 1. sin² + cos² = 1 holds the
    // power constant.
    float t = (float(i) + 0.5f) / float(overlap);
    float fadeIn = std::sin(t * std::numbers::pi_v<float> / 2);
    float fadeOut = std::cos(t * std::numbers::pi_v<float> / 2);
    // x[n] follows x[n-1], so blending the tail into the start lets playback wrap from n-1 to 0
    // smoothly.
    x[i] = x[i] * fadeIn + x[n + i] * fadeOut;
  }
  x.resize(n);
}

std::vector<int16_t> ToPcm16(const std::vector<float>& x) {
  std::vector<int16_t> out(x.size());
  for (size_t i = 0; i < x.size(); ++i)
    out[i] = int16_t(std::lround(std::clamp(x[i], -1.0f, 1.0f) * 32767.0f));
  return out;
}

}  // namespace synth
