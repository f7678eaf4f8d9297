// The three music tracks' plans: tempo, bars and the tail after the last bar
// fix each track's exact length. The generator composes to this length and
// the data checker expects the decoded MP3 to have it, to the sample.
#pragma once

#include <cmath>
#include <cstdint>

struct MusicTrackPlan {
  const char* gamePath;
  double bpm;
  int bars;  // of four beats
  double tailSeconds;
};

inline constexpr uint32_t kMusicRate = 44100;
inline constexpr MusicTrackPlan kMusicTrackPlans[3] = {
    {"sound\\menu.mp3", 80, 48, 4.0},     // calm, A minor
    {"sound\\space1.mp3", 124, 80, 3.0},  // driving, D minor
    {"sound\\space2.mp3", 138, 96, 3.0},  // driving, F sharp minor
};

inline double MusicBarSeconds(const MusicTrackPlan& p) { return 4 * 60.0 / p.bpm; }
inline uint64_t MusicTrackFrames(const MusicTrackPlan& p) {
  return uint64_t(std::llround((p.bars * MusicBarSeconds(p) + p.tailSeconds) * kMusicRate));
}
