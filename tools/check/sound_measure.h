// Measurements of the game's sounds, used by the data checker: the level,
// edges and loop seam of a WAV sample, and the spectrum and quietest stretch
// of a music track.
#pragma once

#include <cstdint>
#include <vector>

struct SampleMeasure {
  double seconds = 0;
  double peak = 0;        // largest magnitude, 1 = full scale
  double startLevel = 0;  // magnitude of the first and last samples
  double endLevel = 0;
  double seamJump = 0;    // |last - first| over the RMS of adjacent-sample steps
  double seamLevelDb = 0; // RMS of the last 50 ms against the first 50 ms
};
SampleMeasure MeasureSample(const std::vector<int16_t>& mono, uint32_t rate);

struct MusicMeasure {
  double seconds = 0;
  double peak = 0;
  // Share of the spectrum's energy (0..1) below 250 Hz, 250..4000 Hz and
  // 4000..16000 Hz.
  double bass = 0, mid = 0, high = 0;
  double quietestWindowDb = 0;  // RMS of the quietest 5-second window, dBFS
};
// Samples are interleaved stereo.
MusicMeasure MeasureMusic(const std::vector<int16_t>& stereo, uint32_t rate);
