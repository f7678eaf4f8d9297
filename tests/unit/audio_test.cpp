// The audio layer, measured on what it actually outputs: OpenAL Soft's
// loopback device renders the mix on demand, so pitch, volume, pan and
// mixing are checked on real samples. The silent backend (no device) is run
// through the same calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/wav.h"
#include "support/temp_folder.h"

namespace {

constexpr uint32_t kOutRate = 44100;
constexpr int kToneRate = 22050;
constexpr uint32_t kToneFrames = 44100;  // 2 s at the tone's own rate
const uint64_t kFixtureStreamBytes = 66150 * 4;  // tone440.mp3: 1.5 s, 44.1 kHz stereo

// A mono 16-bit sine; `silentFrames` of silence first.
std::vector<uint8_t> ToneWav(double hz, int rate, uint32_t frames, uint32_t silentFrames = 0) {
  std::vector<int16_t> s(silentFrames + frames, 0);
  for (uint32_t i = 0; i < frames; ++i)
    s[silentFrames + i] = int16_t(std::lround(12000 * std::sin(2 * M_PI * hz * i / rate)));
  return EncodeWav16(uint32_t(rate), 1, s);
}

std::string FixtureBytes(const std::string& name) {
  std::FILE* f = std::fopen((std::string(HALVORA_FIXTURES_DIR) + "/" + name).c_str(), "rb");
  std::string bytes;
  if (f == nullptr) return bytes;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
  std::fclose(f);
  return bytes;
}

struct Stereo {
  std::vector<float> left, right;
};

// Renders `seconds` of output. With refill, the streams are topped up every
// 1/60 s as the game's frames would.
Stereo Render(double seconds, bool refill = false) {
  uint32_t frames = uint32_t(seconds * kOutRate);
  std::vector<float> mix(size_t(frames) * 2);
  uint32_t step = refill ? kOutRate / 60 : frames;
  for (uint32_t done = 0; done < frames; done += step) {
    if (refill) AudioUpdateStreams();
    AudioRenderLoopback(mix.data() + size_t(done) * 2, std::min(step, frames - done));
  }
  Stereo out;
  for (uint32_t i = 0; i < frames; ++i) {
    out.left.push_back(mix[2 * i]);
    out.right.push_back(mix[2 * i + 1]);
  }
  return out;
}

double Rms(const std::vector<float>& x, size_t from = 0, size_t to = SIZE_MAX) {
  to = std::min(to, x.size());
  if (to <= from) return 0;
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += double(x[i]) * x[i];
  return std::sqrt(sum / double(to - from));
}

// Frequency from rising zero crossings, skipping the first 50 ms.
double Frequency(const std::vector<float>& x) {
  size_t from = kOutRate / 20;
  int crossings = 0;
  size_t first = 0, last = 0;
  for (size_t i = from + 1; i < x.size(); ++i) {
    if (x[i - 1] < 0 && x[i] >= 0) {
      if (crossings == 0) first = i;
      last = i;
      ++crossings;
    }
  }
  if (crossings < 2) return 0;
  return double(crossings - 1) * kOutRate / double(last - first);
}

class LoopbackAudio : public testing::Test {
 protected:
  void SetUp() override {
    folder.Write("sound/tone.wav", ToneWav(440, kToneRate, kToneFrames));
    folder.Write("sound/late.wav", ToneWav(440, kToneRate, kToneFrames / 2, kToneFrames / 2));
    folder.Write("sound/blip.wav", ToneWav(440, kToneRate, kToneRate / 10));
    folder.Write("sound/other.wav", ToneWav(1000, kToneRate, kToneFrames));
    folder.Write("sound/music.mp3", FixtureBytes("audio/tone440.mp3"));
    ASSERT_TRUE(AudioInitLoopback(kOutRate));
    ASSERT_FALSE(AudioIsSilent());
    tone = BASS_SampleLoad(false, "SOUND\\Tone.wav", 0, 0, 0, 0);
    ASSERT_NE(tone, 0u);
  }
  void TearDown() override { BASS_Free(); }

  TempGameFolder folder;
  HSAMPLE tone = 0;
};

TEST_F(LoopbackAudio, FrequencyIsPitchAgainstTheSamplesOwnRate) {
  struct Case {
    int freq;
    double hz;
  };
  for (Case c : {Case{-1, 440}, Case{kToneRate, 440}, Case{2 * kToneRate, 880},
                 Case{kToneRate / 2, 220}}) {
    SCOPED_TRACE(c.freq);
    ASSERT_NE(BASS_SamplePlayEx(tone, 0, c.freq, 100, 0, false), 0u);
    Stereo out = Render(0.5);
    EXPECT_NEAR(Frequency(out.left), c.hz, c.hz * 0.01);
    BASS_SampleStop(tone);
  }
}

TEST_F(LoopbackAudio, VolumeScalesTheAmplitude) {
  auto level = [&](int volume) {
    BASS_SamplePlayEx(tone, 0, -1, volume, 0, false);
    double rms = Rms(Render(0.3).left);
    BASS_SampleStop(tone);
    return rms;
  };
  double full = level(100);
  ASSERT_GT(full, 0.05);
  EXPECT_NEAR(level(50) / full, 0.5, 0.01);
  EXPECT_NEAR(level(-1) / full, 1.0, 0.01);  // the sample's default volume
  EXPECT_LT(level(0), 1e-6);
}

TEST_F(LoopbackAudio, PanPlacesTheSoundBetweenTheSpeakers) {
  auto play = [&](int pan) {
    BASS_SamplePlayEx(tone, 0, -1, 100, pan, false);
    Stereo out = Render(0.3);
    BASS_SampleStop(tone);
    return std::pair(Rms(out.left), Rms(out.right));
  };
  auto [leftOnlyL, leftOnlyR] = play(-100);
  EXPECT_GT(leftOnlyL, 0.05);
  EXPECT_LT(leftOnlyR, leftOnlyL * 0.01);
  auto [rightOnlyL, rightOnlyR] = play(100);
  EXPECT_GT(rightOnlyR, 0.05);
  EXPECT_LT(rightOnlyL, rightOnlyR * 0.01);
  auto [centreL, centreR] = play(0);
  EXPECT_NEAR(centreL / centreR, 1.0, 0.01);
  auto [keptL, keptR] = play(-101);  // "keep" on a new playback: the centre
  EXPECT_NEAR(keptL / keptR, 1.0, 0.01);
  EXPECT_NEAR(keptL, centreL, centreL * 0.01);
}

TEST_F(LoopbackAudio, TwoPlaysOfOneSampleMix) {
  BASS_SamplePlayEx(tone, 0, -1, 100, 0, false);
  double one = Rms(Render(0.3).left);
  BASS_SampleStop(tone);
  HCHANNEL a = BASS_SamplePlayEx(tone, 0, -1, 100, 0, false);
  HCHANNEL b = BASS_SamplePlayEx(tone, 0, -1, 100, 0, false);
  EXPECT_NE(a, b);
  double two = Rms(Render(0.3).left);
  EXPECT_NEAR(two / one, 2.0, 0.02);  // started together: in phase
}

TEST_F(LoopbackAudio, SampleStopSilencesEveryVoiceOfThatSampleOnly) {
  HSAMPLE other = BASS_SampleLoad(false, "sound\\other.wav", 0, 0, 0, 0);
  ASSERT_NE(other, 0u);
  HCHANNEL voices[3];
  for (int i = 0; i < 3; ++i) voices[i] = BASS_SamplePlayEx(tone, 0, 11025 + 5000 * i, 80, 0, false);
  HCHANNEL keep = BASS_SamplePlayEx(other, 0, -1, 80, 100, false);
  Render(0.1);
  EXPECT_TRUE(BASS_SampleStop(tone));
  for (HCHANNEL v : voices) EXPECT_EQ(BASS_ChannelIsActive(v), BASS_ACTIVE_STOPPED);
  EXPECT_EQ(BASS_ChannelIsActive(keep), BASS_ACTIVE_PLAYING);
  Stereo out = Render(0.2);
  EXPECT_LT(Rms(out.left), 1e-4);  // the tone voices were centred or left
  EXPECT_NEAR(Frequency(out.right), 1000, 10);
}

TEST_F(LoopbackAudio, StartOffsetIsBytesOfTheSamplesOwnFormat) {
  // "late" is silent for its first half (kToneFrames / 2 frames of 2 bytes).
  HSAMPLE late = BASS_SampleLoad(false, "sound\\late.wav", 0, 0, 0, 0);
  ASSERT_NE(late, 0u);
  BASS_SamplePlayEx(late, 0, -1, 100, 0, false);
  EXPECT_LT(Rms(Render(0.2).left), 1e-4);
  BASS_SampleStop(late);
  BASS_SamplePlayEx(late, kToneFrames, -1, 100, 0, false);  // byte offset = half the frames
  // The tone from the start (OpenAL ramps a new voice in over ~50 ms).
  EXPECT_GT(Rms(Render(0.1).left), 0.05);
  // An offset at or past the end plays nothing.
  EXPECT_EQ(BASS_SamplePlayEx(late, kToneFrames * 2, -1, 100, 0, false), 0u);
}

TEST_F(LoopbackAudio, LoopingAndEnding) {
  // blip lasts 0.1 s. Played once it ends; with the loop flag of the play
  // call or of the load it keeps going.
  HSAMPLE blip = BASS_SampleLoad(false, "sound\\blip.wav", 0, 0, 0, 0);
  HSAMPLE loopBlip = BASS_SampleLoad(false, "sound\\blip.wav", 0, 0, 0, BASS_SAMPLE_LOOP);
  ASSERT_NE(blip, 0u);
  ASSERT_NE(loopBlip, 0u);
  HCHANNEL once = BASS_SamplePlayEx(blip, 0, -1, 100, -100, false);
  HCHANNEL looped = BASS_SamplePlayEx(blip, 0, -1, 100, 100, true);
  Stereo out = Render(0.5);
  EXPECT_EQ(BASS_ChannelIsActive(once), BASS_ACTIVE_STOPPED);
  EXPECT_EQ(BASS_ChannelIsActive(looped), BASS_ACTIVE_PLAYING);
  size_t tail = out.right.size() - kOutRate / 10;
  EXPECT_LT(Rms(out.left, tail), 1e-4);
  EXPECT_GT(Rms(out.right, tail), 0.05);
  BASS_SampleStop(blip);

  HCHANNEL loadedLooping = BASS_SamplePlayEx(loopBlip, 0, -1, 100, -100, false);
  out = Render(0.5);
  EXPECT_EQ(BASS_ChannelIsActive(loadedLooping), BASS_ACTIVE_PLAYING);
  EXPECT_GT(Rms(out.left, tail), 0.05);
}

TEST_F(LoopbackAudio, AttributesChangeAPlayingVoice) {
  HCHANNEL ch = BASS_SamplePlayEx(tone, 0, -1, 100, 0, false);
  double before = Rms(Render(0.2).left);
  EXPECT_TRUE(BASS_ChannelSetAttributes(ch, 2 * kToneRate, 50, -101));
  Stereo out = Render(0.3);
  EXPECT_NEAR(Rms(out.left, kOutRate / 20) / before, 0.5, 0.02);
  EXPECT_NEAR(Frequency(out.left), 880, 9);
  EXPECT_NEAR(Rms(out.right, kOutRate / 20) / Rms(out.left, kOutRate / 20), 1.0, 0.01);
}

TEST_F(LoopbackAudio, AFullPoolStealsTheOldestVoice) {
  std::vector<HCHANNEL> channels;
  for (int i = 0; i < 40; ++i) channels.push_back(BASS_SamplePlayEx(tone, 0, -1, 2, 0, true));
  int active = 0;
  for (HCHANNEL ch : channels) active += BASS_ChannelIsActive(ch) == BASS_ACTIVE_PLAYING;
  EXPECT_EQ(active, 32);
  EXPECT_EQ(BASS_ChannelIsActive(channels.front()), BASS_ACTIVE_STOPPED);
  EXPECT_EQ(BASS_ChannelIsActive(channels.back()), BASS_ACTIVE_PLAYING);
  // A stolen voice's old handle no longer reaches the new playback.
  EXPECT_FALSE(BASS_ChannelStop(channels.front()));
  EXPECT_EQ(BASS_ChannelIsActive(channels[39]), BASS_ACTIVE_PLAYING);
}

TEST_F(LoopbackAudio, FreedZeroAndForeignHandlesAreHarmless) {
  HCHANNEL ch = BASS_SamplePlayEx(tone, 0, -1, 100, 0, false);
  BASS_SampleFree(tone);
  EXPECT_EQ(BASS_ChannelIsActive(ch), BASS_ACTIVE_STOPPED);
  EXPECT_LT(Rms(Render(0.1).left), 1e-6);
  EXPECT_EQ(BASS_SamplePlayEx(tone, 0, -1, 100, 0, false), 0u);
  EXPECT_FALSE(BASS_SampleStop(tone));
  BASS_SampleFree(tone);  // twice
  // A new sample in the freed slot is not reached through the old handle.
  HSAMPLE again = BASS_SampleLoad(false, "sound\\tone.wav", 0, 0, 0, 0);
  ASSERT_NE(again, 0u);
  EXPECT_NE(again, tone);
  EXPECT_EQ(BASS_SamplePlayEx(tone, 0, -1, 100, 0, false), 0u);
  EXPECT_EQ(BASS_SamplePlayEx(0, 0, -1, 100, 0, false), 0u);
  EXPECT_EQ(BASS_SamplePlayEx(0xFFFFFFFFu, 0, -1, 100, 0, false), 0u);
  for (uint32_t h : {0u, 0xFFFFFFFFu, again}) {  // a sample is not a channel or a stream
    SCOPED_TRACE(h);
    EXPECT_FALSE(BASS_ChannelSetAttributes(h, -1, 50, -101));
    EXPECT_EQ(BASS_ChannelIsActive(h), BASS_ACTIVE_STOPPED);
    EXPECT_FALSE(BASS_ChannelStop(h));
    EXPECT_FALSE(BASS_StreamPlay(h, true, 0));
    EXPECT_EQ(BASS_StreamGetLength(h), 0u);
    BASS_StreamFree(h);
  }
  EXPECT_NE(BASS_SamplePlayEx(again, 0, -1, 100, 0, false), 0u);
}

TEST_F(LoopbackAudio, MissingOrMalformedFilesGiveNoHandle) {
  folder.Write("sound/text.wav", std::string("not a sound at all"));
  folder.Write("sound/text.mp3", std::string(5000, 'x'));
  std::vector<uint8_t> cut = ToneWav(440, kToneRate, 1000);
  cut.resize(cut.size() / 2);
  folder.Write("sound/cut.wav", cut);
  for (const char* name : {"sound\\missing.wav", "sound\\text.wav", "sound\\cut.wav"})
    EXPECT_EQ(BASS_SampleLoad(false, name, 0, 0, 0, 0), 0u) << name;
  for (const char* name : {"sound\\missing.mp3", "sound\\text.mp3", "sound\\tone.wav"})
    EXPECT_EQ(BASS_StreamCreateFile(false, name, 0, 0, 0), 0u) << name;
}

TEST_F(LoopbackAudio, StreamPlaysItsFileToTheEndAndRestarts) {
  HSTREAM music = BASS_StreamCreateFile(false, "Sound\\MUSIC.mp3", 0, 0, 0);
  ASSERT_NE(music, 0u);
  EXPECT_EQ(BASS_StreamGetLength(music), kFixtureStreamBytes);
  EXPECT_EQ(BASS_ChannelIsActive(music), BASS_ACTIVE_STOPPED);  // not started yet
  EXPECT_LT(Rms(Render(0.1).left), 1e-6);

  ASSERT_TRUE(BASS_StreamPlay(music, true, 0));
  Stereo start = Render(0.5, true);
  EXPECT_NEAR(Frequency(start.left), 440, 5);
  double full = Rms(start.left, kOutRate / 10);
  EXPECT_GT(full, 0.1);
  EXPECT_TRUE(BASS_ChannelSetAttributes(music, -1, 50, -101));
  EXPECT_NEAR(Rms(Render(0.3, true).left) / full, 0.5, 0.03);
  EXPECT_EQ(BASS_ChannelIsActive(music), BASS_ACTIVE_PLAYING);

  Render(0.8, true);  // past the end (1.5 s)
  EXPECT_EQ(BASS_ChannelIsActive(music), BASS_ACTIVE_STOPPED);
  EXPECT_LT(Rms(Render(0.1, true).left), 1e-6);

  ASSERT_TRUE(BASS_StreamPlay(music, true, 0));  // from the start again
  EXPECT_EQ(BASS_ChannelIsActive(music), BASS_ACTIVE_PLAYING);
  EXPECT_GT(Rms(Render(0.3, true).left), 0.05);
  EXPECT_TRUE(BASS_ChannelStop(music));
  EXPECT_EQ(BASS_ChannelIsActive(music), BASS_ACTIVE_STOPPED);
  EXPECT_LT(Rms(Render(0.1, true).left), 1e-6);
  BASS_StreamFree(music);
  EXPECT_EQ(BASS_StreamGetLength(music), 0u);
}

TEST_F(LoopbackAudio, StreamSurvivesASlowFrameAndCatchesUp) {
  HSTREAM music = BASS_StreamCreateFile(false, "sound\\music.mp3", 0, 0, 0);
  ASSERT_TRUE(BASS_StreamPlay(music, true, 0));
  // One second without a refill: the queue still holds enough.
  Stereo slow = Render(1.0);
  EXPECT_GT(Rms(slow.left, slow.left.size() - kOutRate / 10), 0.1);
  // Then normal frames carry it on to its end with no gap.
  Stereo rest = Render(0.45, true);
  EXPECT_GT(Rms(rest.left, 0, kOutRate * 2 / 5), 0.1);
}

class SilentAudio : public testing::Test {
 protected:
  void TearDown() override {
    BASS_Free();
    SetFixedStep(0);
  }
  TempGameFolder folder;
};

TEST_F(SilentAudio, EveryCallAnswersWithoutADevice) {
  folder.Write("sound/tone.wav", ToneWav(440, kToneRate, kToneFrames));  // 2 s
  folder.Write("sound/music.mp3", FixtureBytes("audio/tone440.mp3"));    // 1.5 s
  // Before initialisation nothing is made.
  EXPECT_EQ(BASS_SampleLoad(false, "sound\\tone.wav", 0, 0, 0, 0), 0u);
  EXPECT_FALSE(BASS_Start());

  SetFixedStep(10);
  ASSERT_TRUE(BASS_Init(0, 44100, 0, nullptr));
  EXPECT_TRUE(AudioIsSilent());
  EXPECT_FALSE(BASS_Init(0, 44100, 0, nullptr));  // already running
  EXPECT_TRUE(BASS_Start());
  float mix[64];
  AudioRenderLoopback(mix, 32);  // no loopback device: silence, no crash
  EXPECT_EQ(mix[0], 0.0f);

  HSAMPLE tone = BASS_SampleLoad(false, "sound\\tone.wav", 0, 0, 0, 0);
  ASSERT_NE(tone, 0u);
  EXPECT_EQ(BASS_SampleLoad(false, "sound\\missing.wav", 0, 0, 0, 0), 0u);
  HCHANNEL ch = BASS_SamplePlayEx(tone, 0, 2 * kToneRate, 100, -100, false);  // lasts 1 s
  HCHANNEL looped = BASS_SamplePlayEx(tone, 0, -1, 100, -101, true);
  ASSERT_NE(ch, 0u);
  EXPECT_EQ(BASS_ChannelIsActive(ch), BASS_ACTIVE_PLAYING);
  for (int i = 0; i < 101; ++i) AdvanceFixedClock();  // 1.01 s
  EXPECT_EQ(BASS_ChannelIsActive(ch), BASS_ACTIVE_STOPPED);
  EXPECT_EQ(BASS_ChannelIsActive(looped), BASS_ACTIVE_PLAYING);
  EXPECT_TRUE(BASS_ChannelSetAttributes(looped, -1, 30, 50));
  EXPECT_TRUE(BASS_SampleStop(tone));
  EXPECT_EQ(BASS_ChannelIsActive(looped), BASS_ACTIVE_STOPPED);

  HSTREAM music = BASS_StreamCreateFile(false, "sound\\music.mp3", 0, 0, 0);
  ASSERT_NE(music, 0u);
  EXPECT_EQ(BASS_StreamGetLength(music), kFixtureStreamBytes);
  EXPECT_EQ(BASS_ChannelIsActive(music), BASS_ACTIVE_STOPPED);
  EXPECT_TRUE(BASS_StreamPlay(music, true, 0));
  EXPECT_TRUE(BASS_ChannelSetAttributes(music, -1, 40, -101));
  AudioUpdateStreams();
  for (int i = 0; i < 149; ++i) AdvanceFixedClock();  // 1.49 s of its 1.5 s
  EXPECT_EQ(BASS_ChannelIsActive(music), BASS_ACTIVE_PLAYING);
  AdvanceFixedClock();
  EXPECT_EQ(BASS_ChannelIsActive(music), BASS_ACTIVE_STOPPED);
  EXPECT_TRUE(BASS_StreamPlay(music, true, 0));
  EXPECT_EQ(BASS_ChannelIsActive(music), BASS_ACTIVE_PLAYING);
  EXPECT_TRUE(BASS_ChannelStop(music));
  EXPECT_EQ(BASS_ChannelIsActive(music), BASS_ACTIVE_STOPPED);

  BASS_SampleFree(tone);
  EXPECT_EQ(BASS_SamplePlayEx(tone, 0, -1, 100, 0, false), 0u);
  EXPECT_TRUE(BASS_Stop());
  BASS_Free();
  // After shut-down the old handles are dead and nothing crashes.
  EXPECT_EQ(BASS_StreamGetLength(music), 0u);
  EXPECT_EQ(BASS_ChannelIsActive(music), BASS_ACTIVE_STOPPED);
  EXPECT_FALSE(BASS_Stop());
  BASS_Free();
}

// The default device: a real one where there is a sound card, else (as on
// machines without one) the silent backend. Either way the layer comes up
// and plays.
TEST_F(SilentAudio, DefaultDeviceComesUpRealOrSilent) {
  folder.Write("sound/tone.wav", ToneWav(440, kToneRate, 2000));
  ASSERT_TRUE(BASS_Init(-1, 44100, 0, nullptr));
  EXPECT_TRUE(BASS_Start());
  HSAMPLE tone = BASS_SampleLoad(false, "sound\\tone.wav", 0, 0, 0, 0);
  EXPECT_NE(tone, 0u);
  EXPECT_NE(BASS_SamplePlayEx(tone, 0, -1, 10, 0, false), 0u);
  EXPECT_TRUE(BASS_Stop());
  BASS_Free();
}

}  // namespace
