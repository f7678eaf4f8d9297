// The music update over frames (track choice, slots, cross-fade, end of a
// track), the information chime and the start-up jingle.
//
// The frame-by-frame tests run on the silent backend, whose streams end by
// the clock: the fixed clock only moves when a test moves it, so tracks end
// exactly when a test says. The chime, the jingle and a real end of stream
// are measured on the loopback device.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/game_state.h"
#include "assets/random.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/wav.h"
#include "services/music.h"
#include "services/settings.h"
#include "support/temp_folder.h"

namespace {

constexpr uint32_t kTrackMs = 1500;  // the fixture MP3's length

std::string FixtureBytes(const std::string& name) {
  std::string bytes;
  std::FILE* f = std::fopen((std::string(HALVORA_FIXTURES_DIR) + "/" + name).c_str(), "rb");
  if (f == nullptr) return bytes;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
  std::fclose(f);
  return bytes;
}

std::vector<uint8_t> ToneWav(double hz, int rate, uint32_t frames) {
  std::vector<int16_t> s(frames);
  for (uint32_t i = 0; i < frames; ++i)
    s[i] = int16_t(std::lround(12000 * std::sin(2 * M_PI * hz * i / rate)));
  return EncodeWav16(uint32_t(rate), 1, s);
}

void WriteTracks(const TempGameFolder& folder) {
  std::string mp3 = FixtureBytes("audio/tone440.mp3");
  ASSERT_FALSE(mp3.empty());
  for (const char* name : {"sound/menu.mp3", "sound/space1.mp3", "sound/space2.mp3"})
    folder.Write(name, mp3);
}

// Puts back what the tests change in other modules.
void RestoreSharedState() {
  ResetMusic();
  BASS_Free();
  ResetSettings();
  menuState = kLogoTransition;
  gameMode = kSpaceMode;
  SetFixedStep(0);
}

void AdvanceClock(uint32_t ms) {
  for (uint32_t t = 0; t < ms; t += 10) AdvanceFixedClock();
}

class MusicFrames : public testing::Test {
 protected:
  void SetUp() override {
    WriteTracks(folder);
    SetFixedStep(10);
    ASSERT_TRUE(BASS_Init(0, 44100, 0, nullptr));
    ResetMusic();
    gameMode = kSpaceMode;
    SeedRandom(7);
    menuState = kLogoTransition;
    musicVolume = 80;
    musicEnabled = 1;
  }
  void TearDown() override { RestoreSharedState(); }
  // Frames while the clock stands still: no track can end.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) UpdateMusic();
  }
  // Start-up, the logo's frames and the hand-over to the main menu, with the
  // menu track faded fully in.
  void ReachMenu() {
    OpenStartupMusic();
    Frames(10);
    menuState = kMainMenu;
    Frames(100);
  }

  TempGameFolder folder;
};

TEST_F(MusicFrames, StartupStreamWaitsAndTheFirstChangeStartsTheMenuTrackInSlot1) {
  OpenStartupMusic();
  HSTREAM startup = musicStreams[0];
  ASSERT_NE(startup, 0u);
  EXPECT_EQ(musicStreams[1], 0u);
  // The logo's frames: the state does not change, so neither does the music
  // (the unstarted start-up stream is not taken for an ended track).
  for (int i = 0; i < 30; ++i) {
    UpdateMusic();
    AdvanceClock(20);
  }
  EXPECT_EQ(musicSlot, 0);
  EXPECT_EQ(musicStreams[0], startup);
  EXPECT_EQ(musicStreams[1], 0u);
  EXPECT_EQ(musicLastMenuState, kLogoTransition);
  EXPECT_EQ(BASS_ChannelIsActive(startup), BASS_ACTIVE_STOPPED);

  menuState = kMainMenu;
  UpdateMusic();
  EXPECT_EQ(musicSlot, 1);
  EXPECT_EQ(musicTrack, 0);
  EXPECT_NE(musicStreams[1], 0u);
  EXPECT_EQ(BASS_ChannelIsActive(musicStreams[1]), BASS_ACTIVE_PLAYING);
  EXPECT_EQ(slotVolumes[1], 1);
  EXPECT_EQ(musicLength, 66150u * 4);
  EXPECT_EQ(musicLastMenuState, kMainMenu);
}

TEST_F(MusicFrames, TheCurrentSlotFadesInAndHoversAtTheMusicVolume) {
  ReachMenu();
  std::vector<int> seen;
  for (int i = 0; i < 6; ++i) {
    UpdateMusic();
    seen.push_back(slotVolumes[musicSlot]);
  }
  EXPECT_EQ(seen, (std::vector<int>{79, 80, 79, 80, 79, 80}));
  // A lower music volume is reached one step per frame.
  musicVolume = 70;
  Frames(9);
  EXPECT_EQ(slotVolumes[musicSlot], 71);
  Frames(1);
  EXPECT_EQ(slotVolumes[musicSlot], 70);
  Frames(1);
  EXPECT_EQ(slotVolumes[musicSlot], 69);  // and hovers again
}

TEST_F(MusicFrames, EnteringPlayCrossFadesToARandomPlayTrack) {
  ReachMenu();
  ASSERT_EQ(musicSlot, 1);
  HSTREAM menuStream = musicStreams[1];
  uint8_t menuVolume = slotVolumes[1];
  menuState = kPlaying;
  UpdateMusic();
  EXPECT_EQ(musicSlot, 0);
  EXPECT_TRUE(musicTrack == 1 || musicTrack == 2);
  HSTREAM playStream = musicStreams[0];
  EXPECT_NE(playStream, 0u);
  EXPECT_EQ(BASS_ChannelIsActive(playStream), BASS_ACTIVE_PLAYING);
  // One step per frame each way: the fade takes as many frames as the volume.
  EXPECT_EQ(slotVolumes[0], 1);
  EXPECT_EQ(slotVolumes[1], menuVolume - 1);
  for (int frame = 2; frame <= menuVolume; ++frame) {
    UpdateMusic();
    ASSERT_EQ(slotVolumes[0], frame);
    ASSERT_EQ(slotVolumes[1], menuVolume - frame);
    ASSERT_EQ(BASS_ChannelIsActive(menuStream), BASS_ACTIVE_PLAYING) << "frame " << frame;
  }
  EXPECT_EQ(slotVolumes[1], 0);
  UpdateMusic();  // silent now: stopped
  EXPECT_EQ(BASS_ChannelIsActive(menuStream), BASS_ACTIVE_STOPPED);
  EXPECT_EQ(musicStreams[0], playStream);

  // Back to the main menu: the menu track again, in the other slot.
  menuState = kMainMenu;
  UpdateMusic();
  EXPECT_EQ(musicTrack, 0);
  EXPECT_EQ(musicSlot, 1);
  EXPECT_EQ(BASS_StreamGetLength(menuStream), 0u);  // the old stream was freed
  EXPECT_EQ(BASS_ChannelIsActive(musicStreams[1]), BASS_ACTIVE_PLAYING);
  EXPECT_EQ(slotVolumes[1], 1);
}

TEST_F(MusicFrames, BothPlayTracksAreChosenAtRandom) {
  bool seen[3] = {false, false, false};
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    ResetMusic();
    SeedRandom(seed);
    menuState = kMainMenu;
    UpdateMusic();
    menuState = kPlaying;
    UpdateMusic();
    seen[musicTrack] = true;
  }
  EXPECT_FALSE(seen[0]);
  EXPECT_TRUE(seen[1]);
  EXPECT_TRUE(seen[2]);
}

TEST_F(MusicFrames, AnEndedPlayTrackGivesWayToTheOther) {
  ReachMenu();
  menuState = kPlaying;
  Frames(100);
  uint8_t first = musicTrack;
  uint8_t slot = musicSlot;
  HSTREAM ended = musicStreams[slot];
  AdvanceClock(kTrackMs);
  UpdateMusic();  // notices the end
  EXPECT_EQ(musicLastMenuState, kMusicTrackEnded);
  EXPECT_EQ(musicSlot, slot);
  uint8_t endedVolume = slotVolumes[slot];
  UpdateMusic();  // changes the track
  EXPECT_EQ(musicTrack, first == 1 ? 2 : 1);
  EXPECT_NE(musicSlot, slot);
  EXPECT_EQ(BASS_ChannelIsActive(musicStreams[musicSlot]), BASS_ACTIVE_PLAYING);
  EXPECT_EQ(slotVolumes[musicSlot], 1);
  EXPECT_EQ(slotVolumes[slot], endedVolume - 1);  // the ended one fades out
  EXPECT_EQ(musicStreams[slot], ended);
  EXPECT_EQ(musicLastMenuState, kPlaying);
  // And when that one ends, the first comes back.
  AdvanceClock(kTrackMs);
  Frames(2);
  EXPECT_EQ(musicTrack, first);
}

TEST_F(MusicFrames, TrackChoiceFollowsTheMenuState) {
  struct Step {
    uint8_t state;
    uint8_t track;
  };
  // The credits play the second play track; a state the music does not know
  // keeps the track; the logo after the credits has menu music.
  const Step steps[] = {{kMainMenu, 0}, {kEndCredits, 2}, {7, 2}, {kLogoTransition, 0},
                        {kPlaying, 0}};
  for (const Step& s : steps) {
    menuState = s.state;
    UpdateMusic();
    if (s.state == kPlaying) {
      EXPECT_NE(musicTrack, 0);
    } else {
      EXPECT_EQ(musicTrack, s.track) << int(s.state);
    }
  }
}

TEST_F(MusicFrames, NothingRunsWhileMusicIsOff) {
  OpenStartupMusic();
  HSTREAM startup = musicStreams[0];
  musicVolume = 0;
  musicEnabled = 0;
  menuState = kMainMenu;
  Frames(5);
  EXPECT_EQ(musicSlot, 0);
  EXPECT_EQ(musicStreams[0], startup);
  EXPECT_EQ(musicStreams[1], 0u);
  EXPECT_EQ(slotVolumes[0], 0);
  EXPECT_EQ(musicLastMenuState, kLogoTransition);
  // The enabled flag alone does not run it at volume 0 either.
  musicEnabled = 1;
  Frames(5);
  EXPECT_EQ(musicStreams[1], 0u);
  // Music turned back on: the options screen sets musicLastMenuState to 255.
  musicVolume = 40;
  musicLastMenuState = 255;
  UpdateMusic();
  EXPECT_EQ(musicSlot, 1);
  EXPECT_EQ(BASS_ChannelIsActive(musicStreams[1]), BASS_ACTIVE_PLAYING);
}

TEST_F(MusicFrames, StartupStreamOnlyWithMusicOnAndMissingTracksStaySilent) {
  musicEnabled = 0;
  OpenStartupMusic();
  EXPECT_EQ(musicStreams[0], 0u);
  musicEnabled = 1;
  folder.Write("sound/menu.mp3", std::string("no music here"));
  menuState = kMainMenu;
  Frames(3);
  EXPECT_EQ(musicSlot, 1);
  EXPECT_EQ(musicStreams[1], 0u);
  EXPECT_EQ(musicLastMenuState, kMainMenu);  // no retry every other frame
  EXPECT_EQ(musicLength, 0u);
}

// ---- on the loopback device --------------------------------------------

constexpr uint32_t kOutRate = 44100;

// Amplitude of one frequency in a signal (Goertzel).
double ToneLevel(const std::vector<float>& x, double hz) {
  double w = 2 * M_PI * hz / kOutRate, c = 2 * std::cos(w), s1 = 0, s2 = 0;
  for (float v : x) {
    double s0 = v + c * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  double power = s1 * s1 + s2 * s2 - c * s1 * s2;
  return 2 * std::sqrt(std::max(power, 0.0)) / double(x.size());
}

std::vector<float> RenderMono(double seconds) {
  uint32_t frames = uint32_t(seconds * kOutRate);
  std::vector<float> mix(size_t(frames) * 2);
  AudioRenderLoopback(mix.data(), frames);
  std::vector<float> mono(frames);
  for (uint32_t i = 0; i < frames; ++i) mono[i] = mix[2 * i] + mix[2 * i + 1];
  return mono;
}

class SoundsOnLoopback : public testing::Test {
 protected:
  void SetUp() override {
    // A 441 Hz tone at 11025 Hz: a play at F Hz sounds at F / 25.
    folder.Write("sound/intro.wav", ToneWav(441, 11025, 11025 * 3));
    folder.Write("sound/info.wav", ToneWav(441, 11025, 11025 * 3));
    ASSERT_TRUE(AudioInitLoopback(kOutRate));
    gameMode = kSpaceMode;
    SeedRandom(3);
    soundVolume = 80;
    soundEnabled = 1;
    LoadStartupSamples();
    ASSERT_NE(introSample, 0u);
    ASSERT_NE(infoSample, 0u);
    EXPECT_EQ(explosionSample, 0u);  // its file is missing: no sample, no complaint
  }
  void TearDown() override {
    FreeStartupSamples();
    RestoreSharedState();
  }
  TempGameFolder folder;
};

TEST_F(SoundsOnLoopback, StartupJingleHasFourVoicesAndTheRestartThree) {
  PlayStartupJingle(true);
  std::vector<float> full = RenderMono(1.0);
  BASS_SampleStop(introSample);
  PlayStartupJingle(false);
  std::vector<float> restart = RenderMono(1.0);
  BASS_SampleStop(introSample);
  // Voices at 13000, 11000, 4000 and 3500 Hz sound at 520, 440, 160, 140 Hz.
  double top = ToneLevel(full, 520);
  ASSERT_GT(top, 0.05);
  EXPECT_GT(ToneLevel(full, 440), top * 0.3);
  EXPECT_GT(ToneLevel(full, 160), top * 0.3);
  EXPECT_NEAR(ToneLevel(full, 140) / top, 0.4, 0.03);  // volumes 100 % and 40 %, both centred
  EXPECT_NEAR(ToneLevel(restart, 520) / top, 1.0, 0.03);
  EXPECT_LT(ToneLevel(restart, 160), top * 0.02);
  EXPECT_NEAR(ToneLevel(restart, 140) / top, 0.4, 0.03);

  soundEnabled = 0;
  PlayStartupJingle(true);
  std::vector<float> off = RenderMono(0.3);
  EXPECT_LT(ToneLevel(off, 520), 1e-4);
}

TEST_F(SoundsOnLoopback, InfoChimeFollowsTheModeAndTheSoundSettings) {
  gameMode = kHangarMode;
  soundVolume = 80;
  PlayInfoSound();
  std::vector<float> hangar = RenderMono(0.5);
  BASS_SampleStop(infoSample);
  double hangarLevel = ToneLevel(hangar, 441);
  ASSERT_GT(hangarLevel, 0.05);

  soundVolume = 40;
  PlayInfoSound();
  EXPECT_NEAR(ToneLevel(RenderMono(0.5), 441) / hangarLevel, 0.5, 0.02);
  BASS_SampleStop(infoSample);

  // Elsewhere a random rate of 4000..8999 Hz: a pitch of 160..360 Hz, at the
  // sound volume too.
  gameMode = kSpaceMode;
  for (int i = 0; i < 3; ++i) {
    PlayInfoSound();
    std::vector<float> space = RenderMono(0.5);
    BASS_SampleStop(infoSample);
    double best = 0, bestHz = 0;
    for (double hz = 150; hz <= 370; hz += 2) {
      double level = ToneLevel(space, hz);
      if (level > best) best = level, bestHz = hz;
    }
    EXPECT_GE(bestHz, 158);
    EXPECT_LE(bestHz, 362);
    EXPECT_NEAR(best / hangarLevel, 0.5, 0.05);
  }

  soundEnabled = 0;
  soundVolume = 0;
  for (uint8_t mode : {kHangarMode, kSpaceMode}) {
    gameMode = mode;
    PlayInfoSound();
    std::vector<float> off = RenderMono(0.3);
    double sum = 0;
    for (float v : off) sum += std::fabs(v);
    EXPECT_EQ(sum, 0.0) << int(mode);
  }
}

class MusicOnLoopback : public testing::Test {
 protected:
  void TearDown() override { RestoreSharedState(); }
  TempGameFolder folder;
};

TEST_F(MusicOnLoopback, ARealStreamEndingStartsTheOtherPlayTrack) {
  WriteTracks(folder);
  ASSERT_TRUE(AudioInitLoopback(kOutRate));
  ResetMusic();
  gameMode = kSpaceMode;
  SeedRandom(11);
  musicVolume = 100;
  musicEnabled = 1;
  menuState = kPlaying;
  // Frames of 1/60 s: render, then the music update, as the main loop does.
  std::vector<float> mix(kOutRate / 60 * 2);
  std::vector<uint8_t> tracks;
  for (int frame = 0; frame < 60 * 4; ++frame) {
    AudioRenderLoopback(mix.data(), kOutRate / 60);
    UpdateMusic();
    if (tracks.empty() || tracks.back() != musicTrack) tracks.push_back(musicTrack);
  }
  // 4 s of 1.5 s tracks: the first, the other, the first again.
  ASSERT_GE(tracks.size(), 3u);
  EXPECT_NE(tracks[0], 0);
  EXPECT_NE(tracks[1], tracks[0]);
  EXPECT_EQ(tracks[2], tracks[0]);
}

}  // namespace
