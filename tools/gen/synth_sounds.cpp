// The game's sound effects, synthesised: explosions, weapons, voices, the
// start-up jingle, the information chime and the weather loops. Each is
// written as a 16-bit mono WAV at the rate the game expects, with its DC
// removed, its edges faded to silence (loops: cross-faded end into start),
// and its peak normalised to -1 dBFS.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#include "platform/files.h"
#include "platform/wav.h"
#include "tools/gen/sound_make.h"
#include "tools/gen/synth.h"

namespace {

using synth::AttackDecay;
using synth::kTwoPi;
using synth::OnePole;
using synth::Random;
using synth::Svf;

// Normalise scales every file so its largest sample reaches this level.
constexpr float kPeak = 0.891f;  // -1 dBFS

// Pink noise (Paul Kellet's economy filter) and brown noise (leaky
// integration of white), each roughly -1..1.
struct Noise {
  // Each Noise owns its seeded Random, so a given seed and call order always give the same
  // sequence. Pink and brown states advance only when called.
  Random rng;
  float b0 = 0, b1 = 0, b2 = 0, brown = 0;
  explicit Noise(uint64_t seed) : rng(seed) {}
  float White() { return rng.Bipolar(); }
  float Pink() {
    float w = White();
    b0 = 0.99765f * b0 + w * 0.0990460f;
    b1 = 0.96300f * b1 + w * 0.2965164f;
    b2 = 0.57000f * b2 + w * 1.0526913f;
    // Three leaky filters of white noise plus some direct white. The 0.25 brings the sum near
    // -1..1.
    return (b0 + b1 + b2 + w * 0.1848f) * 0.25f;
  }
  float Brown() {
    // Leaky integration: the 0.995 decay per sample keeps it from drifting, and 2.5 rescales the
    // result.
    brown = brown * 0.995f + White() * 0.1f;
    return brown * 2.5f;
  }
};

// Zero-filled, with a truncated length. For example, 22050 × 0.32 gives 7056 samples.
std::vector<float> Buffer(float rate, float seconds) { return std::vector<float>(size_t(rate * seconds), 0.0f); }

// ---- explosions ------------------------------------------------------------

// A blast: a bright crack, a low-passed noise body whose cutoff falls, a sub
// thump with falling pitch, and debris crackle. Shared by the three blasts.
struct Blast {
  // Default gains, and times in seconds. Callers overwrite fields before calling AddBlast.
  float crack = 0.6f, body = 1.0f, sub = 0.8f, debris = 0.3f;
  float bodyDecay = 0.5f, subDecay = 0.6f;
  float cutoffStart = 3000, cutoffEnd = 200;
  float subStart = 90, subEnd = 32;
  float debrisLength = 1.0f;
};

// Adds (does not assign) from `at` to the buffer end. Blasts can overlap, and the buffer length
// cuts the tail.
void AddBlast(std::vector<float>& out, float rate, size_t at, const Blast& b, uint64_t seed) {
  Noise noise(seed);
  Svf body, crackle;
  OnePole crackHigh;
  crackHigh.Set(1500, rate);
  double subPhase = 0;
  float debrisLevel = 0;
  for (size_t i = at; i < out.size(); ++i) {
    float t = float(i - at) / rate;
    // The cutoff slides from cutoffStart toward cutoffEnd with time constant 0.6 × bodyDecay. With
    // the defaults, after 0.3 s it is about 200 + 2800·e⁻¹ ≈ 1230 Hz.
    float cutoff = b.cutoffEnd + (b.cutoffStart - b.cutoffEnd) * std::exp(-t / (b.bodyDecay * 0.6f));
    // Set runs every sample because the cutoff moves; the filter memory carries over.
    body.Set(cutoff, 0.8f, rate);
    body.Run(noise.Brown() * 0.6f + noise.White() * 0.4f);
    float v = body.low * b.body * AttackDecay(t, 0.004f, b.bodyDecay);
    v += crackHigh.High(noise.White()) * b.crack * AttackDecay(t, 0.001f, 0.025f);
    // The sub pitch glides from subStart to subEnd with a 0.15 s constant. Phase is in cycles,
    // accumulated in double.
    float subHz = b.subEnd + (b.subStart - b.subEnd) * std::exp(-t / 0.15f);
    subPhase += subHz / rate;
    v += synth::Sine(subPhase) * b.sub * AttackDecay(t, 0.006f, b.subDecay);
    // Debris: random short bursts, thinning out.
    if (t < b.debrisLength && noise.rng.Unit() < 60.0f / rate) debrisLevel = noise.rng.Range(0.3f, 1.0f);
    debrisLevel *= 0.9985f;
    // A narrow band-pass turns the noise bursts into crackle.
    crackle.Set(1800, 2.0f, rate);
    crackle.Run(noise.White() * debrisLevel);
    // Debris also fades linearly to zero at debrisLength. The max guards the division for tiny
    // lengths.
    v += crackle.band * b.debris * (1.0f - std::min(t / std::max(b.debrisLength, 0.01f), 1.0f));
    out[i] += v;
  }
}

std::vector<float> Explosion(float rate) {  // planet explosion, heard from afar
  std::vector<float> out = Buffer(rate, 2.6f);
  Blast b;
  b.crack = 0.3f;
  b.bodyDecay = 0.7f;
  b.subDecay = 0.9f;
  b.cutoffStart = 2200;
  b.debrisLength = 1.4f;
  AddBlast(out, rate, 0, b, 101);
  Blast after;  // a second, smaller collapse
  after.crack = 0.1f;
  after.body = 0.5f;
  after.sub = 0.4f;
  after.cutoffStart = 900;
  after.debris = 0.15f;
  // A second blast 0.35 s later with a different seed, so its noise does not repeat the first.
  AddBlast(out, rate, size_t(0.35f * rate), after, 102);
  return out;
}

std::vector<float> ShipExplosion(float rate) {
  std::vector<float> out = Buffer(rate, 1.7f);
  Blast b;
  b.crack = 0.9f;
  b.bodyDecay = 0.35f;
  b.subDecay = 0.45f;
  b.cutoffStart = 6000;
  b.cutoffEnd = 250;
  b.subStart = 110;
  b.debris = 0.45f;
  b.debrisLength = 0.9f;
  AddBlast(out, rate, 0, b, 201);
  return out;
}

std::vector<float> Thunder(float rate) {
  std::vector<float> out = Buffer(rate, 5.0f);
  Noise noise(301);
  Svf rumble;
  OnePole crackHigh;
  crackHigh.Set(600, rate);
  // The rumble rolls: a few overlapping swells at random times.
  Random rolls(302);
  float rollAt[5], rollSize[5];
  for (int k = 0; k < 5; ++k) {
    // Roll k starts near 0.15 + 0.55k s, plus up to 0.4 s at random; roll 4 starts between 2.35
    // and 2.75 s. Each roll is e^-0.35 times smaller than the one before.
    rollAt[k] = 0.15f + 0.55f * float(k) + rolls.Range(0.0f, 0.4f);
    rollSize[k] = rolls.Range(0.5f, 1.0f) * std::exp(-0.35f * float(k));
  }
  for (size_t i = 0; i < out.size(); ++i) {
    float t = float(i) / rate;
    float swell = 0;
    // AttackDecay is 0 for negative t, so each roll is silent until its start.
    for (int k = 0; k < 5; ++k) swell += rollSize[k] * AttackDecay(t - rollAt[k], 0.12f, 0.6f);
    // The rumble cutoff falls from 430 Hz toward 180 Hz.
    rumble.Set(180 + 250 * std::exp(-t / 0.8f), 0.7f, rate);
    rumble.Run(noise.Brown());
    float v = rumble.low * (0.35f + swell) * AttackDecay(t, 0.02f, 2.2f);
    // The crack: a rapid cluster of sharp bursts in the first 0.4 s.
    float crack = 0;
    // Four bursts 90 ms apart, starting at 20 ms.
    for (int k = 0; k < 4; ++k) crack += AttackDecay(t - 0.02f - 0.09f * float(k), 0.002f, 0.03f);
    v += crackHigh.High(noise.White()) * crack * 0.5f;
    out[i] = v;
  }
  return out;
}

// ---- the start-up sound and the chime ------------------------------------

// A rising whoosh for the first 1.09 s, then a boom with a ringing tail. The
// boom sits exactly at byte 24000 (frame 12000), where the logo transition
// starts its second play of the sample.
std::vector<float> Intro(float rate) {
  std::vector<float> out = Buffer(rate, 3.6f);
  // The boom time comes from a frame count, so in seconds it depends on the rate: about 1.088 s at
  // 11025 Hz.
  const float boomAt = 12000.0f / rate;
  Noise noise(401);
  Svf sweep;
  for (size_t i = 0; i < out.size(); ++i) {
    float t = float(i) / rate;
    if (t < boomAt) {
      float u = t / boomAt;
      // The band-pass centre rises exponentially from 200 Hz to 3000 Hz as u goes from 0 to 1,
      // while the level rises as u².
      sweep.Set(200.0f * std::pow(15.0f, u), 1.6f, rate);
      sweep.Run(noise.White());
      out[i] += sweep.band * u * u * 0.9f;
    }
  }
  Blast boom;
  boom.crack = 0.5f;
  boom.body = 0.7f;
  boom.sub = 1.0f;
  boom.bodyDecay = 0.6f;
  boom.subDecay = 1.0f;
  boom.cutoffStart = 2500;
  boom.debris = 0.1f;
  boom.debrisLength = 0.6f;
  AddBlast(out, rate, size_t(boomAt * rate), boom, 402);
  // The ringing tail: an open fifth with an octave, slightly detuned.
  const float partials[][2] = {{220.0f, 0.22f}, {330.5f, 0.16f}, {440.8f, 0.12f}, {659.0f, 0.06f}};
  for (const auto& p : partials) {
    for (size_t i = size_t(boomAt * rate); i < out.size(); ++i) {
      float t = float(i) / rate - boomAt;
      // Sine takes cycles, so hz·t is the phase. Every partial starts at phase 0 at the boom.
      out[i] += synth::Sine(double(p[0]) * t) * p[1] * AttackDecay(t, 0.03f, 0.9f);
    }
  }
  return out;
}

std::vector<float> InfoChime(float rate) {
  std::vector<float> out = Buffer(rate, 0.65f);
  // Two bell notes a fifth apart (E6, B6); partials of a small bell.
  const float notes[2][2] = {{0.0f, 1318.5f}, {0.085f, 1975.5f}};
  const float partials[][2] = {{1.0f, 1.0f}, {2.0f, 0.25f}, {2.76f, 0.12f}};
  for (const auto& n : notes) {
    for (const auto& p : partials) {
      float hz = n[1] * p[0];
      // Partials above 40% of the rate are skipped. At 11025 Hz the limit is 4410 Hz: B6's 2.76×
      // partial (5452 Hz) is dropped, while 3951 Hz and 3639 Hz are kept.
      if (hz > rate * 0.4f) continue;
      for (size_t i = size_t(n[0] * rate); i < out.size(); ++i) {
        float t = float(i) / rate - n[0];
        // Higher partials decay faster, with decay = 0.16 / ratio.
        out[i] += synth::Sine(double(hz) * t) * p[1] * AttackDecay(t, 0.003f, 0.16f / p[0]);
      }
    }
  }
  return out;
}

// ---- weapons ------------------------------------------------------------

std::vector<float> Blaster(float rate) {
  std::vector<float> out = Buffer(rate, 0.32f);
  Noise noise(501);
  OnePole tone;
  tone.Set(4500, rate);
  float phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    float t = float(i) / rate;
    // Pitch falls from 1850 Hz toward 250 Hz with a 50 ms time constant.
    float hz = 250 + 1600 * std::exp(-t / 0.05f);
    float step = hz / rate;
    phase += step;
    // Keeps the phase in [0, 1) as Pulse's polyBLEP requires.
    if (phase >= 1) phase -= 1;
    float v = synth::Pulse(phase, step, 0.3f) * 0.6f + noise.White() * 0.15f * std::exp(-t / 0.02f);
    // The one-pole low-pass softens the top of the tone.
    out[i] = tone.Low(v) * AttackDecay(t, 0.002f, 0.07f);
  }
  return out;
}

std::vector<float> PulseLaser(float rate) {
  std::vector<float> out = Buffer(rate, 0.36f);
  for (int pulse = 0; pulse < 3; ++pulse) {
    float at = 0.065f * float(pulse);
    float phase = 0;
    // Each pulse restarts its phase and adds from its own start to the buffer end.
    for (size_t i = size_t(at * rate); i < out.size(); ++i) {
      float t = float(i) / rate - at;
      // Pitch falls 3000 Hz per second and is 60 Hz lower for each pulse. The next line floors it
      // at 200 Hz.
      float hz = 1350 - 300 * t / 0.1f - 60 * float(pulse);
      float step = std::max(hz, 200.0f) / rate;
      phase += step;
      if (phase >= 1) phase -= 1;
      float ring = synth::Sine(double(t) * 95.0);  // ring modulation gives the hard edge
      float v = (synth::Saw(phase, step) * 0.4f + synth::Sine(phase) * 0.6f) * (0.6f + 0.4f * ring);
      out[i] += v * AttackDecay(t, 0.002f, 0.035f) * (1.0f - 0.2f * float(pulse));
    }
  }
  return out;
}

std::vector<float> MissileLaunch(float rate) {
  std::vector<float> out = Buffer(rate, 1.0f);
  Noise noise(601);
  Svf hiss;
  double thump = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    float t = float(i) / rate;
    // The hiss centre rises linearly from 400 Hz to 2500 Hz over 0.25 s, then decays toward 300
    // Hz.
    float centre = t < 0.25f ? 400 + 2100 * t / 0.25f : 2500 * std::exp(-(t - 0.25f) / 0.4f) + 300;
    hiss.Set(centre, 1.2f, rate);
    hiss.Run(noise.White() * 0.7f + noise.Brown() * 0.3f);
    float v = hiss.band * 0.9f * AttackDecay(t, 0.05f, 0.35f);
    // The thump starts near 120 Hz and settles to 50 Hz within a few tens of milliseconds.
    thump += (50 + 70 * std::exp(-t / 0.03f)) / rate;
    v += synth::Sine(thump) * 0.8f * AttackDecay(t, 0.003f, 0.08f);
    v += hiss.low * 0.3f * AttackDecay(t, 0.1f, 0.5f);  // the motor's rumble
    out[i] = v;
  }
  return out;
}

std::vector<float> PlasmaTorpedo(float rate) {
  std::vector<float> out = Buffer(rate, 0.85f);
  Svf filter;
  float phase = 0;
  double sub = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    float t = float(i) / rate;
    float wobble = synth::Sine(double(t) * 18.0);
    // An 18 Hz vibrato of ±8%. The start is 50% higher and settles over about 80 ms.
    float hz = 110 * (1.0f + 0.08f * wobble) * (1.0f + 0.5f * std::exp(-t / 0.08f));
    float step = hz / rate;
    phase += step;
    if (phase >= 1) phase -= 1;
    // A sine one octave below, with its phase kept in double.
    sub += hz * 0.5 / rate;
    // The filter sweeps up to 2500 Hz in 0.12 s, then back down toward 600 Hz.
    float sweep = t < 0.12f ? 300 + 2200 * t / 0.12f : 600 + 1900 * std::exp(-(t - 0.12f) / 0.2f);
    filter.Set(sweep, 4.0f, rate);
    filter.Run(synth::Saw(phase, step));
    out[i] = (filter.low * 0.7f + synth::Sine(sub) * 0.5f) * AttackDecay(t, 0.01f, 0.25f);
  }
  return out;
}

// ---- planet weapons ---------------------------------------------------

std::vector<float> Gunshot(float rate) {
  std::vector<float> out = Buffer(rate, 0.42f);
  Noise noise(701);
  Svf body;
  OnePole crack;
  crack.Set(2500, rate);
  double thump = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    float t = float(i) / rate;
    body.Set(500 + 2500 * std::exp(-t / 0.03f), 0.7f, rate);
    body.Run(noise.White());
    float v = crack.High(noise.White()) * 0.8f * AttackDecay(t, 0.0005f, 0.006f);
    v += body.low * 1.2f * AttackDecay(t, 0.001f, 0.05f);
    thump += (55 + 60 * std::exp(-t / 0.02f)) / rate;
    v += synth::Sine(thump) * 0.7f * AttackDecay(t, 0.002f, 0.07f);
    v += body.low * 0.25f * AttackDecay(t, 0.02f, 0.15f);  // the report off the walls
    out[i] = v;
  }
  return out;
}

std::vector<float> BurstEnd(float rate) {  // the weapon's bolt and a casing tinkle
  std::vector<float> out = Buffer(rate, 0.36f);
  Noise noise(801);
  // Each row holds start seconds, ring frequency and level.
  const float clicks[][3] = {{0.0f, 3200, 1.0f}, {0.045f, 2300, 0.8f}};
  for (const auto& c : clicks) {
    // A fresh filter per click keeps the rings from sharing state. The high q rings on after a 4
    // ms noise burst.
    Svf ring;
    ring.Set(c[1], 12.0f, rate);
    for (size_t i = size_t(c[0] * rate); i < out.size(); ++i) {
      float t = float(i) / rate - c[0];
      ring.Run(noise.White() * AttackDecay(t, 0.0005f, 0.004f));
      out[i] += ring.band * c[2] * 2.0f;
    }
  }
  // Same layout as the clicks; the first two tones start together.
  const float tinkle[][3] = {{0.12f, 3100, 0.25f}, {0.12f, 5300, 0.12f}, {0.21f, 3700, 0.15f}};
  for (const auto& p : tinkle)
    for (size_t i = size_t(p[0] * rate); i < out.size(); ++i) {
      float t = float(i) / rate - p[0];
      out[i] += synth::Sine(double(p[1]) * t) * p[2] * AttackDecay(t, 0.001f, 0.03f);
    }
  return out;
}

// ---- voices -------------------------------------------------------------

// A voiced sound: a glottal sawtooth with falling pitch through three
// formant band-passes that move from one vowel to another, plus breath.
struct Vowel {
  float f1, f2, f3;
};

// Pitch and the three formant centres move linearly from start to end over `seconds`.
std::vector<float> Voice(float rate, float seconds, float pitchStart, float pitchEnd, Vowel from,
                         Vowel to, float attack, float decay, uint64_t seed) {
  std::vector<float> out = Buffer(rate, seconds);
  Noise noise(seed);
  Svf formants[3];
  float phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    float t = float(i) / rate;
    float u = t / seconds;
    // A slow 5.5 Hz pitch wobble of ±2%.
    float jitter = 1.0f + 0.02f * synth::Sine(double(t) * 5.5);
    float hz = (pitchStart + (pitchEnd - pitchStart) * u) * jitter;
    float step = hz / rate;
    phase += step;
    if (phase >= 1) phase -= 1;
    float source = synth::Saw(phase, step) * 0.8f + noise.White() * 0.25f;
    const float f[3] = {from.f1 + (to.f1 - from.f1) * u, from.f2 + (to.f2 - from.f2) * u,
                        from.f3 + (to.f3 - from.f3) * u};
    const float gain[3] = {1.0f, 0.6f, 0.3f};
    float v = 0;
    for (int k = 0; k < 3; ++k) {
      // Formants are reset every sample because their centres move; q 6 keeps them narrow.
      formants[k].Set(f[k], 6.0f, rate);
      formants[k].Run(source);
      v += formants[k].band * gain[k];
    }
    out[i] = v * AttackDecay(t, attack, decay);
  }
  return out;
}

// ---- weather loops -------------------------------------------------------

// Loops are made one overlap longer than they play; the overlap is then
// cross-faded into the start. Their slow modulations repeat with the loop,
// so the level at the seam matches.
std::vector<float> Wind(float rate) {
  // The first warmUp seconds are rendered and then discarded, so the filters have settled when the
  // loop begins.
  const float seconds = 8.0f, overlap = 0.5f, warmUp = 0.5f;
  std::vector<float> out = Buffer(rate, warmUp + seconds + overlap);
  Noise noise(901);
  Svf howl, body;
  for (size_t i = 0; i < out.size(); ++i) {
    float t = float(i) / rate - warmUp;
    // Every modulation uses a whole multiple of `cycle`, so t and t + seconds give equal values
    // across the cross-faded seam.
    double cycle = double(t) / seconds;  // whole cycles per loop: seamless
    float gust = 0.6f + 0.25f * synth::Sine(cycle) + 0.15f * synth::Sine(cycle * 3 + 0.3);
    float pitch = 700 + 350 * synth::Sine(cycle * 2 + 0.1) + 150 * synth::Sine(cycle * 5);
    howl.Set(pitch, 5.0f, rate);
    float n = noise.Pink();
    howl.Run(n);
    body.Set(350, 0.7f, rate);
    body.Run(n);
    out[i] = (howl.band * 0.5f + body.low * 0.8f) * gust;
  }
  // DC is removed before trimming so its filter has settled too. WriteSound skips this and the
  // edge fades for loops.
  synth::RemoveDc(out, rate);
  out.erase(out.begin(), out.begin() + ptrdiff_t(warmUp * rate));
  // The result is `seconds` long: 8 s gives 176400 samples at 22050 Hz.
  synth::MakeSeamlessLoop(out, size_t(overlap * rate));
  return out;
}

std::vector<float> Rain(float rate) {
  const float seconds = 6.0f, overlap = 0.4f, warmUp = 0.5f;
  std::vector<float> out = Buffer(rate, warmUp + seconds + overlap);
  Noise noise(1001);
  OnePole low, high;
  low.Set(7000, rate);
  high.Set(500, rate);
  // A pink noise bed, low-passed at 7 kHz and then high-passed at 500 Hz.
  for (size_t i = 0; i < out.size(); ++i) out[i] = high.High(low.Low(noise.Pink())) * 0.5f;
  // Drops: short damped tones at random, some close and loud.
  Random drops(1002);
  // 45 drops per rendered second: 6.9 s gives 310 drops.
  int count = int(45 * (warmUp + seconds + overlap));
  for (int d = 0; d < count; ++d) {
    // Drops land anywhere, including the warm-up that is later erased and the overlap that is
    // folded into the start.
    size_t at = size_t(drops.Unit() * float(out.size()));
    float hz = drops.Range(1400, 4200);
    float level = drops.Range(0.05f, 0.3f);
    float decay = drops.Range(0.004f, 0.012f);
    // Each drop lasts at most 60 ms and is cut at the buffer end.
    for (size_t i = at; i < out.size() && i < at + size_t(0.06f * rate); ++i) {
      float t = float(i - at) / rate;
      out[i] += synth::Sine(double(hz) * t) * level * AttackDecay(t, 0.0005f, decay);
    }
  }
  synth::RemoveDc(out, rate);
  out.erase(out.begin(), out.begin() + ptrdiff_t(warmUp * rate));
  synth::MakeSeamlessLoop(out, size_t(overlap * rate));
  return out;
}

// `rate` drives both the synthesis and the WAV header. `loop` selects which finishing steps
// WriteSound applies.
struct SoundFile {
  const char* gamePath;
  int rate;
  bool loop;
  std::function<std::vector<float>(float)> make;
};

bool WriteSound(const SoundFile& f) {
  float rate = float(f.rate);
  std::vector<float> x = f.make(rate);
  // One-shots get DC removal plus 2 ms and 30 ms edge fades. Loops already had theirs applied
  // inside `make`.
  if (!f.loop) {
    synth::RemoveDc(x, rate);
    synth::FadeEdges(x, rate, 0.002f, 0.03f);
  }
  // Normalisation comes last, so the peak is measured after the fades.
  synth::Normalise(x, kPeak);
  std::vector<uint8_t> wav = EncodeWav16(uint32_t(f.rate), 1, synth::ToPcm16(x));
  if (!WriteFileAtomic(f.gamePath, wav.data(), wav.size())) {
    fprintf(stderr, "halvora_gen: cannot write %s\n", f.gamePath);
    return false;
  }
  return true;
}

}  // namespace

bool MakeSoundEffects() {
  const SoundFile files[] = {
      {"sound\\intro.wav", 11025, false, Intro},
      {"sound\\explosion.wav", 11025, false, Explosion},
      {"sound\\info.wav", 11025, false, InfoChime},
      {"sound\\exploze.wav", 22050, false, ShipExplosion},
      {"sound\\strela0.wav", 22050, false, Blaster},
      {"sound\\strela1.wav", 22050, false, PulseLaser},
      {"sound\\strela2.wav", 22050, false, MissileLaunch},
      {"sound\\strela3.wav", 22050, false, PlasmaTorpedo},
      {"sound\\vystrel1.wav", 16000, false, Gunshot},
      {"sound\\shoot.wav", 16000, false, BurstEnd},
      {"sound\\death.wav", 22050, false,
       [](float r) {
         return Voice(r, 1.0f, 190, 85, {750, 1150, 2500}, {450, 800, 2300}, 0.03f, 0.35f, 1101);
       }},
      {"sound\\hurt.wav", 11025, false,
       [](float r) {
         return Voice(r, 0.35f, 170, 135, {650, 1050, 2400}, {550, 950, 2300}, 0.01f, 0.1f, 1201);
       }},
      {"sound\\wind.wav", 22050, true, Wind},
      {"sound\\rain.wav", 22050, true, Rain},
      {"sound\\thunder.wav", 8000, false, Thunder},
  };
  bool ok = true;
  // WriteSound is called first, so every file is attempted even after a failure.
  for (const SoundFile& f : files) ok = WriteSound(f) && ok;
  return ok;
}
