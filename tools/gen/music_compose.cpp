// The three music tracks, composed procedurally: each is a list of sections
// (bars, chord progression, which parts play, intensity) over a key, a tempo
// and a style (bass, arpeggio and drum patterns). Melodies are built from
// four-bar phrases that repeat with a changed ending, with chord tones on the
// strong beats, so the tunes are simple enough to stay pleasant on repeat.
#include "tools/gen/music_compose.h"

#include <algorithm>
#include <cmath>

#include "tools/gen/music_synth.h"
#include "tools/gen/music_tracks.h"
#include "tools/gen/synth.h"

namespace music {

namespace {

using synth::Random;

// Parts of the arrangement, switched per section.
enum : uint32_t {
  kPad = 1 << 0,
  kBass = 1 << 1,
  kArp = 1 << 2,
  kLead = 1 << 3,
  kBells = 1 << 4,
  kKick = 1 << 5,
  kSnare = 1 << 6,
  kHats = 1 << 7,
  kOpenHats = 1 << 8,
  kShaker = 1 << 9,
  kFill = 1 << 10,   // a drum fill in the section's last bar
  kCrash = 1 << 11,  // a crash on the section's first beat
  kRiser = 1 << 12,  // a noise riser over the last two bars
  kLongBass = 1 << 13,  // held bass notes instead of the style's pattern
};
constexpr uint32_t kDrums = kKick | kSnare | kHats;

struct Chord {
  int root;  // semitones above the key's tonic
  std::vector<int> intervals;
};

const std::vector<int> kMinor = {0, 3, 7}, kMajor = {0, 4, 7}, kMinor7 = {0, 3, 7, 10},
                       kMajor7 = {0, 4, 7, 11}, kMinor9 = {0, 3, 7, 10, 14},
                       kAdd9 = {0, 4, 7, 14}, kSix = {0, 4, 7, 9}, kSus4 = {0, 5, 7, 10};

struct Section {
  int bars;
  std::vector<Chord> progression;  // one chord per bar, cycled
  uint32_t parts;
  float intensity;  // 0..1: loudness and brightness
};

enum class Groove { Calm, Pumping, Rolling };

struct Song {
  const MusicTrackPlan* plan;
  int key;  // MIDI note of the tonic in the pad's octave
  Groove groove;
  int padLow;    // lowest pad note
  int leadLow;   // lowest lead note
  double delayBeats;
  float room;
  uint64_t seed;
  std::vector<Section> sections;
};

// Natural minor, the scale every melody is drawn from.
const int kScale[7] = {0, 2, 3, 5, 7, 8, 10};

int ScaleNote(int key, int degree) {
  int octave = degree >= 0 ? degree / 7 : -((6 - degree) / 7);
  return key + kScale[degree - octave * 7] + 12 * octave;
}

// The chord's notes placed in one octave from `low` upwards, sorted.
std::vector<int> Voicing(int key, const Chord& c, int low) {
  std::vector<int> notes;
  for (int interval : c.intervals) {
    int n = key + c.root + interval;
    while (n < low) n += 12;
    while (n >= low + 12) n -= 12;
    notes.push_back(n);
  }
  std::sort(notes.begin(), notes.end());
  notes.erase(std::unique(notes.begin(), notes.end()), notes.end());
  return notes;
}

int BassRoot(int key, const Chord& c) {
  int n = key + c.root;
  while (n < 36) n += 12;
  while (n > 47) n -= 12;
  return n;
}

bool IsChordTone(int note, int key, const Chord& c) {
  for (int interval : c.intervals)
    if (((note - key - c.root - interval) % 12 + 12) % 12 == 0) return true;
  return false;
}

struct MelodyNote {
  double beat;   // from the start of the section
  double beats;  // length
  int note;
};

// Rhythms of one bar in eighths: (onset, length) pairs.
struct Rhythm {
  int count;
  int onset[6], length[6];
};
const Rhythm kRhythms[] = {
    {4, {0, 3, 4, 6}, {3, 1, 2, 2}},       {3, {0, 2, 4}, {2, 2, 4}},
    {5, {1, 2, 3, 4, 6}, {1, 1, 1, 2, 2}}, {2, {0, 6}, {6, 2}},
    {6, {0, 1, 2, 4, 5, 6}, {1, 1, 2, 1, 1, 2}}, {4, {0, 2, 3, 4}, {2, 1, 1, 4}},
};
const Rhythm kPhraseEnd = {1, {0}, {7}};

// One four-bar phrase, then the same phrase with a different last bar that
// comes home to the tonic; repeated over the section.
std::vector<MelodyNote> Melody(const Song& song, const Section& section, Random& rng) {
  int lowDegree = 0;
  while (ScaleNote(song.key, lowDegree) < song.leadLow) ++lowDegree;
  const int range = 10;  // degrees: a tenth, easy on the ear
  int rhythmA = rng.Below(6), rhythmB = rng.Below(6), rhythmC = rng.Below(6);

  auto phrase = [&](int firstBar, bool homeward, uint64_t seed) {
    Random r(seed);
    std::vector<MelodyNote> notes;
    int degree = lowDegree + 4 + r.Below(3);
    for (int b = 0; b < 4; ++b) {
      const Chord& chord = section.progression[size_t(firstBar + b) % section.progression.size()];
      const Rhythm& rhythm =
          b == 3 ? (homeward ? kPhraseEnd : kRhythms[rhythmC]) : kRhythms[b == 1 ? rhythmB : rhythmA];
      for (int k = 0; k < rhythm.count; ++k) {
        bool strong = rhythm.onset[k] % 4 == 0;
        bool rising = b < 2;
        if (homeward && b == 3) {
          // End on the chord tone nearest the tonic.
          int best = degree, bestDistance = 99;
          for (int d = lowDegree; d <= lowDegree + range; ++d) {
            int note = ScaleNote(song.key, d);
            if (!IsChordTone(note, song.key, chord)) continue;
            int distance = std::abs(d - (lowDegree + 7)) * 2 + std::abs(d - degree);
            if (distance < bestDistance) best = d, bestDistance = distance;
          }
          degree = best;
        } else if (strong) {
          // Move to a chord tone within a third either way, leaning with the
          // phrase's arch (up in its first half, down in its second).
          int choices[8], n = 0;
          for (int d = degree - 2; d <= degree + 2; ++d)
            if (d >= lowDegree && d <= lowDegree + range && IsChordTone(ScaleNote(song.key, d), song.key, chord))
              choices[n++] = d;
          if (n > 0) {
            int pick = r.Below(n);
            if (n > 1 && r.Unit() < 0.6f) pick = rising ? n - 1 : 0;
            degree = choices[pick];
          }
        } else {
          int step = r.Unit() < 0.7f ? 1 : 2;
          degree += (rising ? 1 : -1) * (r.Unit() < 0.75f ? step : -step);
          degree = std::clamp(degree, lowDegree, lowDegree + range);
        }
        notes.push_back({double(firstBar + b) * 4 + rhythm.onset[k] * 0.5,
                         rhythm.length[k] * 0.5 * 0.92, ScaleNote(song.key, degree)});
      }
    }
    return notes;
  };

  std::vector<MelodyNote> melody;
  uint64_t seed = rng.Next();
  for (int bar = 0; bar + 4 <= section.bars; bar += 4) {
    bool second = (bar / 4) % 2 == 1;
    std::vector<MelodyNote> p = phrase(bar, second, seed);
    melody.insert(melody.end(), p.begin(), p.end());
  }
  return melody;
}

void RenderBar(Mix& mix, const Song& song, const Section& section, int barInSection, double t0,
               double beat, bool lastOfSong, Random& rng) {
  const Chord& chord = section.progression[size_t(barInSection) % section.progression.size()];
  const float energy = section.intensity;
  const float velocity = 0.65f + 0.35f * energy;
  const double sixteenth = beat / 4;
  const uint32_t parts = section.parts;
  const bool lastBar = barInSection == section.bars - 1;
  auto jitter = [&] { return double(rng.Range(-0.003f, 0.003f)); };

  std::vector<int> pad = Voicing(song.key, chord, song.padLow);
  if (parts & kPad) {
    Tone tone{0.55f + 0.5f * energy, 0.0f, 0.35f, 0.0f};
    double hold = lastOfSong ? 4 * beat + song.plan->tailSeconds - 2.0 : 4 * beat;
    for (size_t k = 0; k < pad.size(); ++k) {
      tone.pan = pad.size() > 1 ? -0.4f + 0.8f * float(k) / float(pad.size() - 1) : 0.0f;
      PadNote(mix, t0, hold, float(pad[k]), velocity, tone);
    }
  }

  int root = BassRoot(song.key, chord);
  if (parts & kBass) {
    Tone tone{0.6f + 0.5f * energy, 0.0f, 0.05f, 0.0f};
    if ((parts & kLongBass) || song.groove == Groove::Calm) {
      BassNote(mix, t0, 3 * beat - 0.05, float(root), velocity * 0.9f, tone);
      BassNote(mix, t0 + 3 * beat, beat - 0.05, float(root + (lastBar ? 0 : 7)), velocity * 0.7f, tone);
    } else if (song.groove == Groove::Pumping) {
      for (int step = 0; step < 16; step += 2) {
        int note = root + ((step == 6 || step == 14) ? 12 : 0);
        float v = velocity * (step % 4 == 2 ? 1.0f : 0.75f);
        BassNote(mix, t0 + step * sixteenth, 2 * sixteenth * 0.8, float(note), v, tone);
      }
    } else {
      for (int step = 0; step < 16; ++step) {
        int note = root + (step % 8 == 7 ? 12 : 0) + (step == 14 ? 7 : 0);
        float v = velocity * (step % 4 == 0 ? 1.0f : step % 2 == 0 ? 0.8f : 0.6f);
        BassNote(mix, t0 + step * sixteenth, sixteenth * 0.85, float(note), v, tone);
      }
    }
  }

  if (parts & kArp) {
    // The chord over two octaves above the pad.
    std::vector<int> notes;
    for (int octave = 12; octave <= 24; octave += 12)
      for (int n : pad) notes.push_back(n + octave);
    int count = int(notes.size());
    Tone tone{0.5f + 0.6f * energy, 0.0f, 0.3f, 0.3f};
    if (song.groove == Groove::Calm) {
      const int order[8] = {0, 1, 2, 3, 4, 3, 2, 1};
      for (int step = 0; step < 8; ++step) {
        tone.pan = step % 2 ? 0.35f : -0.35f;
        PluckNote(mix, t0 + step * 2 * sixteenth + jitter(), float(notes[size_t(order[step] % count)]),
                  velocity * (step % 4 == 0 ? 0.9f : 0.65f), tone);
      }
    } else {
      for (int step = 0; step < 16; ++step) {
        int index = song.groove == Groove::Pumping ? (step % 8 < 4 ? step % 4 : 4 + (3 - step % 4)) % count
                                                   : (step % 3 + (step / 6) % 2 * 2) % count;
        tone.pan = step % 2 ? 0.4f : -0.4f;
        float v = velocity * (step % 3 == 0 ? 0.85f : 0.55f);
        PluckNote(mix, t0 + step * sixteenth + jitter(), float(notes[size_t(index)]), v, tone);
      }
    }
  }

  if (parts & kBells) {
    Tone tone{1.0f, 0.3f, 0.5f, 0.35f};
    BellNote(mix, t0, float(pad.back() + 12), 0.7f * velocity, tone);
    if (rng.Unit() < 0.6f) {
      tone.pan = -0.3f;
      BellNote(mix, t0 + 2.5 * beat, float(pad[size_t(rng.Below(int(pad.size())))] + 24), 0.5f * velocity,
               tone);
    }
  }

  // Drums.
  const double drumEnd = (lastBar && (parts & kFill)) ? 2 : 4;  // beats before a fill
  uint32_t seed = rng.Next();
  if (parts & kCrash && barInSection == 0) Crash(mix, t0, 0.9f * velocity, seed + 1);
  for (int step = 0; step < 16; ++step) {
    double t = t0 + step * sixteenth;
    if (step >= drumEnd * 4) break;
    if (parts & kKick) {
      bool hit = song.groove == Groove::Calm ? (step == 0 || step == 10)
                                             : (step % 4 == 0 || (song.groove == Groove::Rolling && step == 14));
      if (hit) Kick(mix, t, song.groove == Groove::Calm ? 0.55f : velocity);
    }
    if (parts & kSnare) {
      if (song.groove == Groove::Calm ? step == 12 : (step == 4 || step == 12))
        Snare(mix, t + jitter(), song.groove == Groove::Calm ? 0.35f : velocity * 0.9f, seed + 10 + uint32_t(step));
    }
    if (parts & kHats) {
      bool offbeat = step % 4 == 2;
      bool open = (parts & kOpenHats) && offbeat;
      if (offbeat || song.groove != Groove::Calm)
        HiHat(mix, t + jitter(), velocity * (offbeat ? 0.8f : step % 2 ? 0.35f : 0.5f), open,
              0.25f, seed + 30 + uint32_t(step));
    }
    if ((parts & kShaker) && step % 2 == 0)
      Shaker(mix, t + jitter(), step % 4 == 2 ? 0.8f : 0.5f, -0.3f, seed + 50 + uint32_t(step));
  }
  if (lastBar && (parts & kFill)) {
    // Two beats of rising snare sixteenths with toms, into the next section.
    for (int step = 8; step < 16; ++step) {
      double t = t0 + step * sixteenth;
      float rise = 0.45f + 0.55f * float(step - 8) / 7.0f;
      if (step % 4 == 0) Kick(mix, t, velocity);
      if (step >= 12 && step % 2 == 0) Tom(mix, t, velocity * rise, step == 12 ? 170.0f : 120.0f);
      Snare(mix, t, velocity * rise * 0.8f, seed + 70 + uint32_t(step));
    }
  }
  if ((parts & kRiser) && barInSection == section.bars - 2) Riser(mix, t0, 8 * beat, velocity, seed + 90);
}

Song MakeSong(int index) {
  Song s{};
  s.plan = &kMusicTrackPlans[index];
  if (index == 0) {
    // Menu: A minor, 80 bpm. Lush seventh chords, bells and a gentle lead.
    s.key = 57;
    s.groove = Groove::Calm;
    s.padLow = 55;
    s.leadLow = 69;
    s.delayBeats = 0.75;
    s.room = 0.88f;
    s.seed = 0x4D454E55;
    const std::vector<Chord> a = {{0, kMinor9}, {8, kMajor7}, {3, kMajor7}, {10, kSix}};
    const std::vector<Chord> b = {{5, kMinor9}, {0, kMinor7}, {8, kMajor7}, {7, kSus4}};
    s.sections = {
        {4, a, kPad | kBells, 0.2f},
        {8, a, kPad | kBass | kArp | kShaker, 0.45f},
        {8, b, kPad | kBass | kArp | kLead | kKick | kSnare | kShaker, 0.6f},
        {8, a, kPad | kBass | kArp | kLead | kKick | kSnare | kShaker | kBells, 0.7f},
        {8, b, kPad | kBass | kArp | kBells, 0.4f},
        {8, a, kPad | kBass | kArp | kLead | kKick | kShaker, 0.6f},
        {4, a, kPad | kBells | kArp, 0.25f},
    };
  } else if (index == 1) {
    // Space 1: D minor, 124 bpm. Pumping octave bass and four-on-the-floor.
    s.key = 50;
    s.groove = Groove::Pumping;
    s.padLow = 53;
    s.leadLow = 62;
    s.delayBeats = 0.75;
    s.room = 0.8f;
    s.seed = 0x53504331;
    const std::vector<Chord> a = {{0, kMinor}, {8, kMajor}, {10, kMajor}, {7, kMinor7}};
    const std::vector<Chord> b = {{5, kMinor7}, {8, kAdd9}, {3, kMajor}, {10, kMajor}};
    s.sections = {
        {8, a, kPad | kArp | kHats | kRiser, 0.35f},
        {16, a, kPad | kBass | kArp | kDrums | kCrash | kFill, 0.7f},
        {16, b, kPad | kBass | kArp | kLead | kDrums | kCrash | kFill, 0.8f},
        {8, a, kPad | kArp | kBass | kLongBass | kRiser, 0.45f},
        {16, a, kPad | kBass | kArp | kLead | kDrums | kOpenHats | kCrash | kFill, 0.95f},
        {8, b, kPad | kBass | kArp | kDrums | kCrash, 0.75f},
        {8, a, kPad | kArp | kHats | kBass | kLongBass, 0.4f},
    };
  } else {
    // Space 2: F sharp minor, 138 bpm. Rolling sixteenth bass, three-step arpeggio.
    s.key = 54;
    s.groove = Groove::Rolling;
    s.padLow = 54;
    s.leadLow = 66;
    s.delayBeats = 0.5;
    s.room = 0.78f;
    s.seed = 0x53504332;
    const std::vector<Chord> a = {{0, kMinor7}, {8, kMajor7}, {3, kMajor}, {10, kMajor}};
    const std::vector<Chord> b = {{5, kMinor7}, {8, kMajor}, {10, kSus4}, {0, kMinor}};
    const std::vector<Chord> c = {{8, kAdd9}, {10, kMajor}, {7, kMinor7}, {0, kMinor}};
    s.sections = {
        {8, a, kPad | kArp | kKick | kRiser, 0.4f},
        {16, a, kPad | kBass | kArp | kDrums | kCrash | kFill, 0.75f},
        {16, b, kPad | kBass | kArp | kLead | kDrums | kCrash | kFill, 0.85f},
        {8, c, kPad | kArp | kBells | kBass | kLongBass | kRiser, 0.45f},
        {16, a, kPad | kBass | kArp | kLead | kDrums | kCrash | kFill, 0.9f},
        {16, b, kPad | kBass | kArp | kLead | kDrums | kOpenHats | kCrash | kFill, 1.0f},
        {16, a, kPad | kArp | kBass | kHats | kKick, 0.5f},
    };
  }
  return s;
}

}  // namespace

void ComposeTrack(int index, std::vector<float>& left, std::vector<float>& right) {
  Song song = MakeSong(index);
  const MusicTrackPlan& plan = *song.plan;
  Mix mix;
  mix.rate = float(kMusicRate);
  mix.Resize(size_t(MusicTrackFrames(plan)));
  const double beat = 60.0 / plan.bpm;
  Random rng(song.seed);
  int bar = 0;
  for (size_t si = 0; si < song.sections.size(); ++si) {
    const Section& section = song.sections[si];
    for (int b = 0; b < section.bars; ++b, ++bar) {
      bool lastOfSong = si + 1 == song.sections.size() && b == section.bars - 1;
      RenderBar(mix, song, section, b, bar * 4 * beat, beat, lastOfSong, rng);
    }
    if (section.parts & kLead) {
      double start = (bar - section.bars) * 4 * beat;
      Tone tone{0.6f + 0.5f * section.intensity, 0.1f, 0.35f, 0.25f};
      for (const MelodyNote& n : Melody(song, section, rng))
        LeadNote(mix, start + n.beat * beat, n.beats * beat, float(n.note), 0.9f, tone);
    }
  }
  FinishMix(mix, song.delayBeats * beat, song.room);
  // The track starts from silence and ends in it, so it loops without a click.
  synth::FadeEdges(mix.left, mix.rate, 0.01f, 1.5f);
  synth::FadeEdges(mix.right, mix.rate, 0.01f, 1.5f);
  left = std::move(mix.left);
  right = std::move(mix.right);
}

}  // namespace music
