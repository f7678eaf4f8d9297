// Checks of the sound folder: every WAV sample and MP3 track loads through
// the game's audio layer, has the format, rate and length the game expects,
// peaks below full scale and starts and ends without a click (the weather
// loops: with no seam). The music decodes to exactly its composed length,
// has content in the bass, middle and high bands, and no silent stretch.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <numbers>
#include <string>

#include "platform/audio.h"
#include "platform/audio_mp3.h"
#include "platform/files.h"
#include "platform/wav.h"
#include "tools/check/check.h"
#include "tools/check/sound_measure.h"
#include "tools/gen/music_tracks.h"

namespace {

// Each entry sets the rate a sample must have and its length bounds in seconds; loop picks the
// seam checks over the click check and is also passed to the audio layer as BASS_SAMPLE_LOOP.
struct ExpectedSample {
  const char* gamePath;
  uint32_t rate;
  double minSeconds, maxSeconds;
  bool loop;
};

const ExpectedSample kSamples[] = {
    {"sound\\intro.wav", 11025, 2.2, 6.0, false},  // > 24000 bytes: checked below
    {"sound\\explosion.wav", 11025, 1.0, 4.0, false},
    {"sound\\info.wav", 11025, 0.2, 1.2, false},
    {"sound\\exploze.wav", 22050, 0.8, 3.0, false},
    {"sound\\strela0.wav", 22050, 0.1, 1.0, false},
    {"sound\\strela1.wav", 22050, 0.1, 1.0, false},
    {"sound\\strela2.wav", 22050, 0.3, 1.5, false},
    {"sound\\strela3.wav", 22050, 0.3, 1.5, false},
    {"sound\\vystrel1.wav", 16000, 0.15, 1.0, false},
    {"sound\\shoot.wav", 16000, 0.1, 1.0, false},
    {"sound\\death.wav", 22050, 0.4, 2.0, false},
    {"sound\\hurt.wav", 11025, 0.15, 1.0, false},
    {"sound\\wind.wav", 22050, 3.0, 15.0, true},
    {"sound\\rain.wav", 22050, 3.0, 15.0, true},
    {"sound\\thunder.wav", 8000, 2.0, 8.0, false},
};

// The logo transition plays the intro sample from this byte on.
constexpr size_t kIntroPlayOffset = 24000;

// Dividing by 32768 maps -32768 to exactly 1.0 and 32767 to just under it.
constexpr double kFullScale = 32768.0;
// Peaks must stay below -0.3 dBFS (no clipping, even after resampling) and
// reach at least -6 dBFS (normalised).
constexpr double kMaxPeak = 0.966, kMinPeak = 0.5;

// Both arguments arrive as double, so every format string here uses only floating conversions;
// integer values such as rates are widened at the call, and text beyond 159 characters is cut by
// snprintf.
std::string Format(const char* fmt, double a, double b = 0) {
  char buf[160];
  snprintf(buf, sizeof buf, fmt, a, b);
  return buf;
}

// The 1e-12 floor keeps silence finite (-240 dB) instead of minus infinity; a ratio of 0.5 gives
// about -6.0 dB.
double Db(double ratio) { return 20.0 * std::log10(std::max(ratio, 1e-12)); }

// A missing or undecodable file stops the check at once; otherwise every format problem is
// reported, and the length, peak and edge measures follow only for mono files.
void CheckSample(const ExpectedSample& e, CheckReport& report) {
  ++report.filesChecked;
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(e.gamePath, bytes)) {
    report.Problem(e.gamePath, "missing");
    return;
  }
  WavSound wav;
  if (!DecodeWav(bytes.data(), bytes.size(), wav)) {
    report.Problem(e.gamePath, "not a readable PCM WAV file");
    return;
  }
  // The handle is only tested for zero and freed straight away.
  HSAMPLE sample = BASS_SampleLoad(false, e.gamePath, 0, 0, 0, e.loop ? BASS_SAMPLE_LOOP : 0);
  if (sample == 0) report.Problem(e.gamePath, "the audio layer does not load it");
  BASS_SampleFree(sample);
  if (wav.channels != 1 || wav.bitsPerSample != 16)
    report.Problem(e.gamePath, "not 16-bit mono");
  if (wav.sampleRate != e.rate)
    report.Problem(e.gamePath, Format("rate %.0f Hz, expected %.0f Hz", wav.sampleRate, e.rate));
  // At 16-bit mono and 11025 Hz, 24000 bytes is about 1.09 s of sound before the logo's starting
  // point.
  if (e.gamePath == std::string("sound\\intro.wav") && wav.pcm.size() <= kIntroPlayOffset)
    report.Problem(e.gamePath, Format("%.0f bytes of sound; the logo plays from byte 24000", double(wav.pcm.size())));

  std::vector<int16_t> samples = WavSamples16(wav);
  // MeasureSample treats its input as one channel, so a stereo file, already reported as not mono,
  // gets no measurements.
  if (wav.channels != 1) return;
  SampleMeasure m = MeasureSample(samples, wav.sampleRate);
  // Both bounds are inclusive: a length equal to minSeconds or maxSeconds passes.
  if (m.seconds < e.minSeconds || m.seconds > e.maxSeconds)
    report.Problem(e.gamePath, Format("%.2f s long, expected %.2f s or more", m.seconds, e.minSeconds) +
                                   Format(" and %.2f s or less", e.maxSeconds));
  // 0.966 is about -0.3 dBFS; a peak of exactly 0.966 already fails.
  if (m.peak >= kMaxPeak) report.Problem(e.gamePath, Format("peak %.1f dBFS: too close to clipping", Db(m.peak)));
  if (m.peak < kMinPeak) report.Problem(e.gamePath, Format("peak %.1f dBFS: not normalised", Db(m.peak)));
  // A looping sound plays its end straight into its start, so the seam matters instead of silence
  // at either end.
  if (e.loop) {
    // The jump from the last sample back to the first must look like any
    // other step of the sound, and the level must match across the seam.
    if (m.seamJump > 4.0)
      report.Problem(e.gamePath, Format("loop seam jumps %.1f times a typical step", m.seamJump));
    if (std::fabs(m.seamLevelDb) > 3.0)
      report.Problem(e.gamePath, Format("loop level changes by %.1f dB at the seam", m.seamLevelDb));
  } else if (m.startLevel > 0.01 || m.endLevel > 0.01) {
    report.Problem(e.gamePath, Format("starts at %.3f and ends at %.3f of full scale: a click",
                                      m.startLevel, m.endLevel));
  }
}

// The stream length is compared in bytes: 16-bit stereo takes 4 bytes per frame, so a track of
// 44100 frames must report 176400 bytes.
void CheckTrack(const MusicTrackPlan& plan, CheckReport& report) {
  ++report.filesChecked;
  const char* path = plan.gamePath;
  if (!FileExists(path)) {
    report.Problem(path, "missing");
    return;
  }
  uint64_t frames = MusicTrackFrames(plan);
  HSTREAM stream = BASS_StreamCreateFile(false, path, 0, 0, 0);
  if (stream == 0) report.Problem(path, "the audio layer does not open it");
  else if (BASS_StreamGetLength(stream) != frames * 4)
    report.Problem(path, Format("stream length %.0f bytes, expected %.0f", double(BASS_StreamGetLength(stream)),
                                double(frames * 4)));
  BASS_StreamFree(stream);

  uint32_t rate = 0;
  uint16_t channels = 0;
  std::vector<int16_t> samples;
  // The track is decoded a second time by the checker's own MP3 path, so the measures do not
  // depend on the stream opened above.
  if (!DecodeMp3File(path, rate, channels, samples)) {
    report.Problem(path, "does not decode as MP3");
    return;
  }
  // Wrong rate or channel count ends the check, since the band and window measures assume 44100 Hz
  // stereo.
  if (rate != kMusicRate || channels != 2) {
    report.Problem(path, Format("%.0f Hz, %.0f channels: expected 44100 Hz stereo", rate, channels));
    return;
  }
  if (samples.size() / 2 != frames)
    report.Problem(path, Format("decodes to %.0f frames, composed as %.0f", double(samples.size() / 2),
                                double(frames)));
  MusicMeasure m = MeasureMusic(samples, rate);
  // A peak of 32767/32768 or more means some sample sits at either extreme of the 16-bit range.
  if (m.peak >= 32767.0 / kFullScale) report.Problem(path, "clips at full scale");
  if (m.bass < 0.05) report.Problem(path, Format("only %.1f %% of its energy in the bass", m.bass * 100));
  if (m.mid < 0.05) report.Problem(path, Format("only %.1f %% of its energy in the middle", m.mid * 100));
  if (m.high < 0.002) report.Problem(path, Format("only %.2f %% of its energy in the highs", m.high * 100));
  if (m.quietestWindowDb < -40)
    report.Problem(path, Format("a 5-second stretch at %.1f dBFS: near silence", m.quietestWindowDb));
}

// In-place radix-2 FFT; size a power of two.
void Fft(std::vector<std::complex<double>>& a) {
  // The first loop puts the elements in bit-reversed index order; for n = 8 it swaps 1 with 4 and
  // 3 with 6 and leaves the rest.
  size_t n = a.size();
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  // Each stage doubles the butterfly span; the negative angle makes this the forward transform,
  // and w steps through the len-th roots of unity.
  for (size_t len = 2; len <= n; len <<= 1) {
    double angle = -2 * std::numbers::pi / double(len);
    std::complex<double> step(std::cos(angle), std::sin(angle));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> w(1);
      for (size_t k = 0; k < len / 2; ++k) {
        std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
        w *= step;
      }
    }
  }
}

}  // namespace

SampleMeasure MeasureSample(const std::vector<int16_t>& x, uint32_t rate) {
  SampleMeasure m;
  // Empty input or a zero rate returns the default-constructed measure untouched.
  if (x.empty() || rate == 0) return m;
  m.seconds = double(x.size()) / rate;
  for (int16_t s : x) m.peak = std::max(m.peak, std::fabs(double(s)) / kFullScale);
  m.startLevel = std::fabs(double(x.front())) / kFullScale;
  m.endLevel = std::fabs(double(x.back())) / kFullScale;
  double steps = 0;
  for (size_t i = 1; i < x.size(); ++i) steps += std::pow(double(x[i]) - x[i - 1], 2);
  double stepRms = std::sqrt(steps / double(std::max<size_t>(x.size() - 1, 1)));
  // The end-to-start jump is scaled by the RMS of neighbour steps, floored at 1 for silence; a
  // jump of 500 in a sound whose steps have RMS 100 gives 5, above the limit of 4.
  m.seamJump = std::fabs(double(x.back()) - x.front()) / std::max(stepRms, 1.0);
  // The edge window is 50 ms but at most half the sound, so the start and end windows never
  // overlap; at 22050 Hz it is 1102 samples.
  size_t edge = std::min(x.size() / 2, size_t(rate / 20));
  auto rms = [&](size_t from) {
    double sum = 0;
    for (size_t i = from; i < from + edge; ++i) sum += double(x[i]) * x[i];
    return std::sqrt(sum / double(std::max<size_t>(edge, 1)));
  };
  // Positive means the end is louder than the start; each RMS is floored at 1 so a silent edge
  // gives a finite value.
  m.seamLevelDb = Db(std::max(rms(x.size() - edge), 1.0) / std::max(rms(0), 1.0));
  return m;
}

MusicMeasure MeasureMusic(const std::vector<int16_t>& stereo, uint32_t rate) {
  MusicMeasure m;
  size_t frames = stereo.size() / 2;
  if (frames == 0 || rate == 0) return m;
  m.seconds = double(frames) / rate;
  std::vector<double> mono(frames);
  for (size_t i = 0; i < frames; ++i) {
    // The mono mix is scaled to the range -1 to 1; the peak is still taken from each channel on
    // its own.
    mono[i] = (double(stereo[2 * i]) + stereo[2 * i + 1]) / (2 * kFullScale);
    m.peak = std::max({m.peak, std::fabs(double(stereo[2 * i])) / kFullScale,
                       std::fabs(double(stereo[2 * i + 1])) / kFullScale});
  }
  // Band energies from Hann-windowed 4096-point spectra, every 4096 frames.
  const size_t n = 4096;
  double bands[3] = {0, 0, 0};
  std::vector<std::complex<double>> a(n);
  // Only whole 4096-frame blocks are analysed, so a tail shorter than one block adds nothing to
  // the bands.
  for (size_t at = 0; at + n <= frames; at += n) {
    for (size_t i = 0; i < n; ++i)
      a[i] = mono[at + i] * (0.5 - 0.5 * std::cos(2 * std::numbers::pi * double(i) / double(n)));
    Fft(a);
    // Bin 0 (the mean) is skipped; at 44100 Hz each bin is about 10.77 Hz wide, so bins 1 to 23
    // are bass, and energy at 16000 Hz and above is left out of the total as well.
    for (size_t k = 1; k < n / 2; ++k) {
      double hz = double(k) * rate / double(n);
      double energy = std::norm(a[k]);
      if (hz < 250) bands[0] += energy;
      else if (hz < 4000) bands[1] += energy;
      else if (hz < 16000) bands[2] += energy;
    }
  }
  double total = bands[0] + bands[1] + bands[2];
  // A track with no whole block, or a silent one, leaves the three fractions at their defaults.
  if (total > 0) {
    m.bass = bands[0] / total;
    m.mid = bands[1] / total;
    m.high = bands[2] / total;
  }
  // The quietest 5-second window, in steps of one second.
  size_t window = size_t(rate) * 5, hop = rate;
  m.quietestWindowDb = 0;
  // A track shorter than five seconds is measured as one window over its whole length.
  if (frames < window) window = frames;
  // Prefix sums of power give each window's mean power from two lookups.
  std::vector<double> prefix(frames + 1, 0.0);
  for (size_t i = 0; i < frames; ++i) prefix[i + 1] = prefix[i] + mono[i] * mono[i];
  double quietest = 1e9;
  for (size_t at = 0; at + window <= frames; at += hop)
    quietest = std::min(quietest, (prefix[at + window] - prefix[at]) / double(window));
  if (frames >= window) {
    // The hops can stop short of the end; for a 12.5 s track they start at 0 to 7 s, so this
    // window covers 7.5 to 12.5 s.
    double last = (prefix[frames] - prefix[frames - window]) / double(window);  // the very end
    quietest = std::min(quietest, last);
  }
  m.quietestWindowDb = 10.0 * std::log10(std::max(quietest, 1e-12));
  return m;
}

void CheckSounds(CheckReport& report) {
  // The checker has no sound device to spare: the silent backend loads the
  // files exactly as the game would.
  bool ownInit = BASS_Init(0, 44100, 0, nullptr);
  for (const ExpectedSample& e : kSamples) CheckSample(e, report);
  for (const MusicTrackPlan& plan : kMusicTrackPlans) CheckTrack(plan, report);
  // BASS_Free runs only when this function's own BASS_Init succeeded.
  if (ownInit) BASS_Free();
}
