/*
 * Renders each instrument note or drum hit sample by sample into a Mix, writing the dry signal and
 * the reverb and delay sends through Mix::Add, which ignores frames past the end of the buffers.
 * Mix::Resize has to run first so that the four buffers exist and are zeroed. After that, notes
 * can be added in any order, because each one only sums into its own frames. FinishMix is the last
 * step: it builds the ping-pong echo from the delay send, feeds it into the dry mix and the reverb
 * send, runs the reverb into left and right, removes DC, and then applies a look-ahead limiter
 * that sets the final level.
 */
#include "tools/gen/music_synth.h"

#include <algorithm>
#include <cmath>

#include "tools/gen/synth.h"

namespace music {

using synth::OnePole;
using synth::Random;
using synth::Svf;

namespace {

// Filter cutoffs are recomputed every few samples: tan() per sample would
// dominate the generator's time, and the ear cannot tell.
constexpr int kControlStep = 16;

// A negative start clamps to frame 0 and fractions truncate; for example, 1.5 s at 44100 Hz gives
// frame 66150.
size_t FrameAt(const Mix& mix, double seconds) { return size_t(std::max(0.0, seconds) * mix.rate); }

// There are 1200 cents per octave, so +1200 gives 2.0 and -9 gives about 0.9948.
float CentsRatio(float cents) { return std::pow(2.0f, cents / 1200.0f); }

// A free-running oscillator phase.
struct Phase {
  // value is the position in the cycle, in [0, 1), and step is the fraction of a cycle per sample;
  // for example, 440 Hz at 44100 Hz gives a step of about 0.00998. The single wrap in Next keeps
  // value below 1 only while step stays below 1.
  float value = 0, step = 0;
  void Set(float hz, float rate) { step = hz / rate; }
  // Next returns the phase before advancing it, so the first sample uses the starting value.
  float Next() {
    float v = value;
    value += step;
    if (value >= 1.0f) value -= 1.0f;
    return v;
  }
};

}  // namespace

// assign both resizes and zeroes, so calling Resize again clears every note added before.
void Mix::Resize(size_t frames) {
  left.assign(frames, 0.0f);
  right.assign(frames, 0.0f);
  reverbSend.assign(frames, 0.0f);
  delaySend.assign(frames, 0.0f);
}

Pan::Pan(float position) {
  // Positions -1..1 map to angles 0..π/2. At 0 the angle is π/4 and both gains are 0.7071, the
  // same as the default Pan. At -1 the gains are left 1 and right 0.
  float angle = (std::clamp(position, -1.0f, 1.0f) + 1.0f) * 0.25f * std::numbers::pi_v<float>;
  left = std::cos(angle);
  right = std::sin(angle);
}

void PadNote(Mix& mix, double start, double length, float midi, float velocity, const Tone& tone) {
  const float release = 1.6f, attack = 0.7f;
  // The note covers the held length plus the release tail; for example, length 2 s gives 3.6 s, or
  // 158760 frames.
  size_t from = FrameAt(mix, start), count = size_t((length + release) * mix.rate);
  float hz = synth::MidiHz(midi);
  // Three saws a few cents apart, the outer two spread left and right.
  Phase osc[3];
  const float detune[3] = {-9.0f, 0.4f, 8.0f};
  for (int k = 0; k < 3; ++k) osc[k].Set(hz * CentsRatio(detune[k]), mix.rate);
  // The three saws start from staggered phases, so their ramps do not begin in step.
  osc[1].value = 0.33f;
  osc[2].value = 0.66f;
  Svf filterL, filterR;
  // The two filtered voices sit half a pan unit either side of tone.pan; Pan clamps, so at pan 0.8
  // the right voice lands at 1.
  const Pan panL(tone.pan - 0.5f), panR(tone.pan + 0.5f);
  // The cutoff rises with pitch and is capped at 3200 Hz before brightness is applied; for
  // example, 220 Hz gives 900 + 330 = 1230 Hz.
  float base = std::min(900.0f + hz * 1.5f, 3200.0f) * tone.brightness;
  for (size_t n = 0; n < count; ++n) {
    float t = float(n) / mix.rate;
    if (n % kControlStep == 0) {
      // The sweep runs between 0.75 and 1.25 and follows absolute time (start + t), so overlapping
      // pads move together.
      float sweep = 1.0f + 0.25f * synth::Sine(double(start + t) * 0.11);
      filterL.Set(base * sweep, 0.8f, mix.rate);
      // The right filter sits 7% higher, so the two sides differ slightly.
      filterR.Set(base * sweep * 1.07f, 0.8f, mix.rate);
    }
    float a = synth::Saw(osc[0].Next(), osc[0].step);
    float b = synth::Saw(osc[1].Next(), osc[1].step);
    float c = synth::Saw(osc[2].Next(), osc[2].step);
    // The weights are mirrored: the left voice favours saw a and the right voice favours saw c.
    filterL.Run(a * 0.8f + b * 0.6f + c * 0.3f);
    filterR.Run(c * 0.8f + b * 0.6f + a * 0.3f);
    float env = synth::Adsr(t, float(length), attack, 1.5f, 0.85f, release) * velocity * 0.06f;
    size_t i = from + n;
    // Every later frame would also fall past the buffer end, so the loop stops here.
    if (i >= mix.left.size()) break;
    float l = filterL.low * env, r = filterR.low * env;
    mix.Add(i, l, panL, tone.reverb, tone.delay);
    mix.Add(i, r, panR, tone.reverb, tone.delay);
  }
}

void BassNote(Mix& mix, double start, double length, float midi, float velocity, const Tone& tone) {
  const float release = 0.04f;
  size_t from = FrameAt(mix, start), count = size_t((length + release) * mix.rate);
  float hz = synth::MidiHz(midi);
  Phase saw, sub;
  saw.Set(hz, mix.rate);
  // The sub oscillator runs one octave below the saw.
  sub.Set(hz * 0.5f, mix.rate);
  Svf filter;
  const Pan place(tone.pan);
  for (size_t n = 0; n < count; ++n) {
    float t = float(n) / mix.rate;
    if (n % kControlStep == 0) {
      // The cutoff falls from 180 + 1300·velocity Hz towards 180 Hz with a 90 ms time constant; at
      // velocity 1 it is 1480 Hz at onset and about 658 Hz after 90 ms.
      float cutoff = (180.0f + 1300.0f * std::exp(-t / 0.09f) * velocity) * tone.brightness;
      filter.Set(cutoff, 1.4f, mix.rate);
    }
    filter.Run(synth::Saw(saw.Next(), saw.step));
    // The sine sub bypasses the filter, so the low end stays steady while the saw darkens.
    float v = filter.low * 0.8f + synth::Sine(sub.Next()) * 0.42f;
    float env = synth::Adsr(t, float(length), 0.004f, 0.25f, 0.7f, release) * velocity * 0.32f;
    mix.Add(from + n, v * env, place, tone.reverb, tone.delay);
  }
}

void PluckNote(Mix& mix, double start, float midi, float velocity, const Tone& tone) {
  const float seconds = 0.6f;
  size_t from = FrameAt(mix, start), count = size_t(seconds * mix.rate);
  float hz = synth::MidiHz(midi);
  Phase osc;
  osc.Set(hz, mix.rate);
  Svf filter;
  // env is multiplied by decay every sample, giving a 0.16 s time constant; after the 0.6 s note
  // it is about 2.4% of its start.
  float env = velocity * 0.16f, decay = std::exp(-1.0f / (0.16f * mix.rate));
  const Pan place(tone.pan);
  for (size_t n = 0; n < count; ++n) {
    float t = float(n) / mix.rate;
    if (n % kControlStep == 0)
      filter.Set((700.0f + 6000.0f * std::exp(-t / 0.08f)) * tone.brightness, 1.2f, mix.rate);
    float ph = osc.Next();
    filter.Run(synth::Pulse(ph, osc.step, 0.25f) * 0.6f + synth::Saw(ph, osc.step) * 0.4f);
    // A 2 ms linear onset softens the start of the pluck.
    float attack = std::min(1.0f, t / 0.002f);
    // Over the last 256 frames the level ramps linearly down (256/256 … 1/256), so cutting off at
    // count does not click.
    float fadeOut = n + 256 > count ? float(count - n) / 256.0f : 1.0f;
    mix.Add(from + n, filter.low * env * attack * fadeOut, place, tone.reverb, tone.delay);
    env *= decay;
  }
}

void LeadNote(Mix& mix, double start, double length, float midi, float velocity, const Tone& tone) {
  const float release = 0.25f;
  size_t from = FrameAt(mix, start), count = size_t((length + release) * mix.rate);
  float hz = synth::MidiHz(midi);
  Phase a, b;
  Svf filter;
  double vibrato = 0;
  const Pan place(tone.pan);
  for (size_t n = 0; n < count; ++n) {
    float t = float(n) / mix.rate;
    if (n % kControlStep == 0) {
      // Vibrato is absent for the first 0.25 s and then deepens linearly to 0.6% of pitch by 0.65
      // s.
      float depth = std::clamp((t - 0.25f) / 0.4f, 0.0f, 1.0f) * 0.006f;
      float wobble = 1.0f + depth * synth::Sine(vibrato);
      // Both saws are retuned every kControlStep samples, ±6 cents around the wobbling pitch.
      a.Set(hz * wobble * CentsRatio(-6), mix.rate);
      b.Set(hz * wobble * CentsRatio(6), mix.rate);
      filter.Set((1200.0f + 1800.0f * std::exp(-t / 0.3f)) * tone.brightness, 1.0f, mix.rate);
    }
    // The vibrato phase advances 5.4 per second and is held as a double so it stays precise over
    // long notes.
    vibrato += 5.4 / mix.rate;
    filter.Run(synth::Saw(a.Next(), a.step) + synth::Saw(b.Next(), b.step));
    float env = synth::Adsr(t, float(length), 0.025f, 0.4f, 0.75f, release) * velocity * 0.07f;
    mix.Add(from + n, filter.low * env, place, tone.reverb, tone.delay);
  }
}

void BellNote(Mix& mix, double start, float midi, float velocity, const Tone& tone) {
  const float seconds = 2.5f;
  size_t from = FrameAt(mix, start), count = size_t(seconds * mix.rate);
  float hz = synth::MidiHz(midi);
  double carrier = 0, modulator = 0;
  const Pan place(tone.pan);
  for (size_t n = 0; n < count; ++n) {
    float t = float(n) / mix.rate;
    // The modulation index starts at 2.5 and decays towards 0.3 with a 0.25 s time constant, so
    // the strike is bright and then mellows.
    float index = 0.3f + 2.2f * std::exp(-t / 0.25f);
    // The modulator runs at 3.5 times the carrier, a non-integer ratio that gives bell-like
    // partials.
    modulator += hz * 3.5 / mix.rate;
    carrier += hz / mix.rate;
    // Dividing the index by kTwoPi puts it in the same cycle units that the phase accumulators
    // advance in.
    float v = synth::Sine(carrier + index * synth::Sine(modulator) / synth::kTwoPi);
    float env = synth::AttackDecay(t, 0.004f, 0.7f) * velocity * 0.09f;
    float fadeOut = n + 512 > count ? float(count - n) / 512.0f : 1.0f;
    mix.Add(from + n, v * env * fadeOut, place, tone.reverb, tone.delay);
  }
}

void Kick(Mix& mix, double start, float velocity) {
  size_t from = FrameAt(mix, start), count = size_t(0.4f * mix.rate);
  double phase = 0;
  for (size_t n = 0; n < count; ++n) {
    float t = float(n) / mix.rate;
    // The pitch glides from 166 Hz down to 46 Hz with a 35 ms time constant.
    phase += (46.0 + 120.0 * std::exp(-t / 0.035f)) / mix.rate;
    float body = synth::Sine(phase) * synth::AttackDecay(t, 0.001f, 0.16f);
    // A short click, seven times the body phase with a 3 ms decay, adds the attack.
    float click = synth::Sine(phase * 7.0) * std::exp(-t / 0.003f) * 0.25f;
    // tanh with a drive of 1.6 saturates the sum and rounds off its peaks.
    float v = std::tanh((body + click) * 1.6f) * velocity * 0.5f;
    float fadeOut = n + 256 > count ? float(count - n) / 256.0f : 1.0f;
    mix.Add(from + n, v * fadeOut, Pan(), 0.02f, 0.0f);
  }
}

void Snare(Mix& mix, double start, float velocity, uint32_t seed) {
  size_t from = FrameAt(mix, start), count = size_t(0.35f * mix.rate);
  Random rng(seed);
  Svf band;
  band.Set(2200, 0.8f, mix.rate);
  const Pan center(0.05f);
  OnePole high;
  high.Set(900, mix.rate);
  for (size_t n = 0; n < count; ++n) {
    float t = float(n) / mix.rate;
    // The tone uses time directly instead of an accumulator because its frequencies are fixed.
    float tone = (synth::Sine(double(t) * 185.0) + 0.5f * synth::Sine(double(t) * 330.0)) *
                 synth::AttackDecay(t, 0.001f, 0.05f) * 0.5f;
    band.Run(rng.Bipolar());
    // The noise is band-passed noise plus some high-passed noise, with a 90 ms decay, longer than
    // the tone's 50 ms.
    float noise = (band.band + high.High(rng.Bipolar()) * 0.4f) * synth::AttackDecay(t, 0.001f, 0.09f);
    float fadeOut = n + 256 > count ? float(count - n) / 256.0f : 1.0f;
    mix.Add(from + n, (tone + noise) * velocity * 0.3f * fadeOut, center, 0.25f, 0.0f);
  }
}

void HiHat(Mix& mix, double start, float velocity, bool open, float pan, uint32_t seed) {
  float decay = open ? 0.18f : 0.045f;
  // The length is six decay constants plus 10 ms: 0.28 s (12348 frames) closed, 1.09 s open.
  size_t from = FrameAt(mix, start), count = size_t((decay * 6 + 0.01f) * mix.rate);
  Random rng(seed);
  OnePole h1, h2;
  // Two cascaded one-pole high-passes give a steeper slope than one.
  h1.Set(6500, mix.rate);
  h2.Set(6500, mix.rate);
  const Pan gains(pan);
  for (size_t n = 0; n < count; ++n) {
    float t = float(n) / mix.rate;
    float v = h2.High(h1.High(rng.Bipolar())) * synth::AttackDecay(t, 0.0005f, decay);
    float fadeOut = n + 128 > count ? float(count - n) / 128.0f : 1.0f;
    mix.Add(from + n, v * velocity * 0.34f * fadeOut, gains, 0.1f, 0.0f);
  }
}

void Shaker(Mix& mix, double start, float velocity, float pan, uint32_t seed) {
  size_t from = FrameAt(mix, start), count = size_t(0.15f * mix.rate);
  Random rng(seed);
  Svf band;
  band.Set(7000, 1.5f, mix.rate);
  const Pan gains(pan);
  for (size_t n = 0; n < count; ++n) {
    float t = float(n) / mix.rate;
    band.Run(rng.Bipolar());
    // A 12 ms linear rise is followed by a 35 ms decay; at 0.15 s the level is down to about 1.4%,
    // so no end fade is applied.
    float env = std::min(1.0f, t / 0.012f) * std::exp(-t / 0.035f);
    mix.Add(from + n, band.band * env * velocity * 0.2f, gains, 0.15f, 0.0f);
  }
}

void Crash(Mix& mix, double start, float velocity, uint32_t seed) {
  size_t from = FrameAt(mix, start), count = size_t(2.5f * mix.rate);
  Random rng(seed);
  OnePole high;
  high.Set(3500, mix.rate);
  Svf ring;
  ring.Set(5200, 3.0f, mix.rate);
  Pan side;
  for (size_t n = 0; n < count; ++n) {
    float t = float(n) / mix.rate;
    float x = high.High(rng.Bipolar());
    ring.Run(x);
    float v = (x * 0.7f + ring.band * 0.5f) * synth::AttackDecay(t, 0.002f, 0.55f);
    float fadeOut = n + 1024 > count ? float(count - n) / 1024.0f : 1.0f;
    // The pan is recomputed only every 256 frames, which is enough for a slow sweep.
    if (n % 256 == 0) side = Pan(synth::Sine(double(t) * 0.7) * 0.3f);  // a slow sweep
    mix.Add(from + n, v * velocity * 0.16f * fadeOut, side, 0.3f, 0.0f);
  }
}

void Tom(Mix& mix, double start, float velocity, float hz) {
  size_t from = FrameAt(mix, start), count = size_t(0.35f * mix.rate);
  // The pan follows pitch: 130 Hz sits in the centre, 100 Hz at -0.25, and 250 Hz or more fully
  // right.
  const Pan place((hz - 130.0f) / 120.0f);
  double phase = 0;
  for (size_t n = 0; n < count; ++n) {
    float t = float(n) / mix.rate;
    // The pitch starts 60% high and settles to hz within a few tens of milliseconds.
    phase += hz * (1.0f + 0.6f * std::exp(-t / 0.03f)) / mix.rate;
    float v = synth::Sine(phase) * synth::AttackDecay(t, 0.001f, 0.12f) * velocity * 0.35f;
    float fadeOut = n + 256 > count ? float(count - n) / 256.0f : 1.0f;
    mix.Add(from + n, v * fadeOut, place, 0.2f, 0.0f);
  }
}

void Riser(Mix& mix, double start, double length, float velocity, uint32_t seed) {
  size_t from = FrameAt(mix, start), count = size_t(length * mix.rate);
  Random rng(seed);
  Svf band;
  Pan side;
  for (size_t n = 0; n < count; ++n) {
    // u runs from 0 to 1 across the riser; when count is 0 the loop never runs, so there is no
    // division by zero.
    float u = float(n) / float(count);
    if (n % kControlStep == 0) {
      // The band centre sweeps exponentially from 300 Hz to 7500 Hz (300 × 25).
      band.Set(300.0f * std::pow(25.0f, u), 2.0f, mix.rate);
      side = Pan(synth::Sine(double(u) * 2.0) * 0.6f);
    }
    band.Run(rng.Bipolar());
    // The level swells as u² and fades out over the last 512 frames.
    float env = u * u * (n + 512 > count ? float(count - n) / 512.0f : 1.0f);
    mix.Add(from + n, band.band * env * velocity * 0.25f, side, 0.4f, 0.0f);
  }
}

void FinishMix(Mix& mix, double delaySeconds, float roomSize) {
  size_t frames = mix.left.size();
  // Ping-pong delay: the echo alternates sides and feeds the reverb too.
  size_t d = std::max<size_t>(1, size_t(delaySeconds * mix.rate));
  std::vector<float> echoL(frames, 0.0f), echoR(frames, 0.0f);
  OnePole tone;
  tone.Set(3500, mix.rate);
  for (size_t i = 0; i < frames; ++i) {
    // Left hears the delay send plus right's echo, and right hears only left's echo. Each repeat
    // therefore crosses sides at 0.45 feedback, and the left pass is low-passed, so repeats
    // darken.
    float inL = i >= d ? mix.delaySend[i - d] + echoR[i - d] * 0.45f : 0.0f;
    float inR = i >= d ? echoL[i - d] * 0.45f : 0.0f;
    echoL[i] = tone.Low(inL);
    echoR[i] = inR;
  }
  for (size_t i = 0; i < frames; ++i) {
    mix.left[i] += echoL[i] * 0.5f;
    mix.right[i] += echoR[i] * 0.5f;
    // The echoes have to reach the reverb send before the reverb runs below.
    mix.reverbSend[i] += (echoL[i] + echoR[i]) * 0.15f;
  }
  synth::Reverb reverb(mix.rate, roomSize, 0.35f);
  reverb.Process(mix.reverbSend, mix.left, mix.right, 1.0f);

  synth::RemoveDc(mix.left, mix.rate);
  synth::RemoveDc(mix.right, mix.rate);

  // Brick-wall limiter with look-ahead, so that drum peaks do not set the
  // level of the whole track: the gain needed at each frame is ramped into
  // ahead of time (backward pass) and recovers slowly (forward pass).
  float top = 0;
  // The peak is taken over both channels after the reverb and DC removal, so it measures what is
  // actually scaled.
  for (size_t i = 0; i < frames; ++i) top = std::max({top, std::fabs(mix.left[i]), std::fabs(mix.right[i])});
  // A silent mix is left as it is, which also avoids dividing by zero.
  if (top <= 0) return;
  // drive puts the loudest sample at 1.8, so the loudest parts are pulled down to the ceiling by
  // the gain curve.
  const float drive = 1.8f / top, ceiling = 1.0f;
  std::vector<float> gain(frames);
  for (size_t i = 0; i < frames; ++i) {
    float level = std::max(std::fabs(mix.left[i]), std::fabs(mix.right[i])) * drive;
    // This is the gain that keeps this frame exactly at the ceiling after drive.
    gain[i] = level > ceiling ? ceiling / level : 1.0f;
  }
  const float attackStep = 1.0f / (0.002f * mix.rate);
  // Walking backwards, the gain may rise by at most attackStep per frame, so it starts falling
  // about 2 ms (88 frames) before a peak.
  for (size_t i = frames - 1; i-- > 0;) gain[i] = std::min(gain[i], gain[i + 1] + attackStep);
  const float releaseStep = 1.0f / (0.15f * mix.rate);
  // Walking forwards, recovery is limited to 150 ms from 0 to full gain. Both passes only lower
  // gains, so every frame still stays within the ceiling.
  for (size_t i = 1; i < frames; ++i) gain[i] = std::min(gain[i], gain[i - 1] + releaseStep);
  // -1.9 dBFS leaves room for the MP3 encoder's overshoot.
  const float output = 0.8f;
  // After drive and gain each sample is at most 1, so output sets the final peak to 0.8.
  for (size_t i = 0; i < frames; ++i) {
    mix.left[i] *= drive * gain[i] * output;
    mix.right[i] *= drive * gain[i] * output;
  }
}

}  // namespace music
