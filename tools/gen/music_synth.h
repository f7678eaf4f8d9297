// The music's instruments. Each call renders one note or hit straight into
// a stereo mix (with sends to the shared delay and reverb), so a song is the
// sum of independent notes and any note can be rendered in any order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace music {

// Equal-power gains of a pan position (-1 left .. 1 right).
struct Pan {
  float left = 0.7071f, right = 0.7071f;
  Pan() = default;
  explicit Pan(float position);
};

struct Mix {
  float rate = 44100;
  std::vector<float> left, right;
  std::vector<float> reverbSend;  // mono, into the reverb
  std::vector<float> delaySend;   // mono, into the ping-pong delay
  void Resize(size_t frames);
  // Adds one sample at frame i.
  void Add(size_t i, float v, Pan pan, float reverb, float delay) {
    if (i >= left.size()) return;
    left[i] += v * pan.left;
    right[i] += v * pan.right;
    reverbSend[i] += v * reverb;
    delaySend[i] += v * delay;
  }
};

// Time-varying tone controls shared by the melodic voices.
struct Tone {
  float brightness = 1.0f;  // scales filter cutoffs
  float pan = 0.0f;
  float reverb = 0.2f;
  float delay = 0.0f;
};

// Warm detuned sawtooth pad; `length` is the held time, a slow release follows.
void PadNote(Mix& mix, double start, double length, float midi, float velocity, const Tone& tone);
// Sawtooth bass with a sine sub-octave and a filter envelope per note.
void BassNote(Mix& mix, double start, double length, float midi, float velocity, const Tone& tone);
// Short pulse pluck for arpeggios.
void PluckNote(Mix& mix, double start, float midi, float velocity, const Tone& tone);
// Singing lead: two detuned saws with delayed vibrato.
void LeadNote(Mix& mix, double start, double length, float midi, float velocity, const Tone& tone);
// Soft FM bell.
void BellNote(Mix& mix, double start, float midi, float velocity, const Tone& tone);

// Drums. `seed` varies the noise so repeated hits are not identical.
void Kick(Mix& mix, double start, float velocity);
void Snare(Mix& mix, double start, float velocity, uint32_t seed);
void HiHat(Mix& mix, double start, float velocity, bool open, float pan, uint32_t seed);
void Shaker(Mix& mix, double start, float velocity, float pan, uint32_t seed);
void Crash(Mix& mix, double start, float velocity, uint32_t seed);
void Tom(Mix& mix, double start, float velocity, float hz);
// Rising filtered noise over `length` seconds, leading into a section.
void Riser(Mix& mix, double start, double length, float velocity, uint32_t seed);

// Runs the delay (beat-synced ping-pong) and the reverb on the sends, adds
// them to the mix, then limits and normalises: the finished stereo signal.
void FinishMix(Mix& mix, double delaySeconds, float roomSize);

}  // namespace music
