/*
 * Runs a BASS-style sound call set on OpenAL, or on a silent backend that only keeps the books
 * when no device can be opened. All state sits in one AudioState with fixed pools: sample slots
 * for decoded WAVs, voices (one source each) that play samples fire-and-forget, and stream slots
 * that decode an MP3 through four queued buffers. Every handle carries kind, generation and slot
 * index, and each lookup checks all three, so a freed or reused slot turns old handles away.
 * BASS_Init or AudioInitLoopback must come first; AudioUpdateStreams refills the streams each
 * frame; BASS_Free releases everything and allows a new init.
 */
#include "platform/audio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>
#include <vector>

#include "platform/audio_mp3.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/wav.h"

namespace {

constexpr int kMaxSamples = 512;  // the game holds about twenty at a time
constexpr int kVoiceCount = 32;   // fire-and-forget playbacks at once
constexpr int kMaxStreams = 8;    // the music uses two
// Four buffers of 16384 frames queue about 1.5 s of 44.1 kHz music: a frame
// may take over a second before the queue runs dry.
constexpr int kStreamBuffers = 4;
// decodeBuffer holds this many frames of at most two 16-bit channels (32768 values), and
// FillStreamBuffer never asks Mp3Read for more.
constexpr uint32_t kStreamBufferFrames = 16384;

constexpr uint32_t kKindSample = 1, kKindChannel = 2, kKindStream = 3;

// A handle: kind in the top 4 bits, a 12-bit generation, a 16-bit slot index.
// The generation changes whenever a slot is freed or reused, so a stale
// handle never reaches a slot's new owner; kind >= 1 keeps every handle
// non-zero.
uint32_t MakeHandle(uint32_t kind, uint32_t index, uint16_t generation) {
  // The index is not masked, but the largest pool is 512 slots, so it stays in the low 16 bits.
  // Example: kind 2, index 5, generation 3 gives 0x20030005.
  return kind << 28 | uint32_t(generation & 0xFFF) << 16 | index;
}
uint32_t HandleKind(uint32_t h) { return h >> 28; }
uint16_t HandleGeneration(uint32_t h) { return uint16_t(h >> 16 & 0xFFF); }
uint32_t HandleIndex(uint32_t h) { return h & 0xFFFF; }
// Cycles through 1..4095 and never returns 0: 0 becomes 1, 4094 becomes 4095, and 4095 wraps to 1.
// Generation 0 is therefore seen only on slots that were never freed.
uint16_t NextGeneration(uint16_t g) { return uint16_t(g % 0xFFF + 1); }

// None means not initialised, and every lookup fails; Silent keeps handles and timing working
// without any sound.
enum class Backend { None, Silent, OpenAL };

struct SampleSlot {
  bool used = false;
  uint16_t generation = 0;
  uint32_t rate = 0;
  uint16_t channels = 0;
  uint32_t bytesPerFrame = 0;
  uint32_t frames = 0;
  bool loop = false;  // loaded with BASS_SAMPLE_LOOP
  ALuint buffer = 0;  // OpenAL backend only
};

struct Voice {
  ALuint source = 0;  // OpenAL backend only
  uint16_t generation = 0;
  int sample = -1;        // slot index of the sample it plays; -1 when idle
  uint64_t order = 0;     // play order, to steal the oldest
  float pitch = 1, gain = 1;
  int pan = 0;
  // Silent backend: the clock-driven estimate of when the playback ends.
  uint32_t startTick = 0;
  uint32_t framesToPlay = 0;
  bool looping = false;
};

struct StreamSlot {
  bool used = false;
  uint16_t generation = 0;
  Mp3Reader mp3;
  ALuint source = 0;  // OpenAL backend only
  ALuint buffers[kStreamBuffers] = {};
  bool playing = false;  // started, and neither stopped nor known to have ended
  float pitch = 1;
  uint32_t startTick = 0;  // silent backend: when it started
};

// The whole layer's state, owned by this module: BASS_Init or
// AudioInitLoopback set it up, BASS_Free releases it and resets it (the
// generations survive, so handles from before stay invalid).
struct AudioState {
  Backend backend = Backend::None;
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  LPALCRENDERSAMPLESSOFT renderSamples = nullptr;  // loopback only
  SampleSlot samples[kMaxSamples];
  Voice voices[kVoiceCount];
  StreamSlot streams[kMaxStreams];
  // Incremented on each sample play and stamped into Voice::order, so the smallest order marks the
  // oldest playback.
  uint64_t playCounter = 0;
};
AudioState audio;

// Decoding space for one stream buffer, reused by every refill.
int16_t decodeBuffer[kStreamBufferFrames * 2];

// Volume 0..100 maps to gain 0..1, with values outside clamped: 150 gives 1.0, -5 gives 0.
float GainOf(int volume) { return float(std::clamp(volume, 0, 100)) / 100.0f; }

// A ratio of the requested rate to the sample's own rate: 22050 on a 44100 Hz sample plays at
// pitch 0.5. A freq of 0 or below, or an unknown rate, keeps the original speed.
float PitchOf(int freq, uint32_t ownRate) {
  if (freq <= 0 || ownRate == 0) return 1.0f;
  return std::clamp(float(freq) / float(ownRate), 0.01f, 10.0f);
}

// Pan -100..100 puts the source on a half circle in front of the listener:
// -100 fully left, 0 ahead, 100 fully right.
void ApplyPan(ALuint source, int pan) {
  // Example: pan 50 gives an angle of pi/4 and a position of (0.707, 0, -0.707). The distance is
  // always 1, and with no rolloff only the direction changes what is heard.
  float angle = float(std::clamp(pan, -100, 100)) / 100.0f * std::numbers::pi_v<float> / 2.0f;
  alSource3f(source, AL_POSITION, std::sin(angle), 0.0f, -std::cos(angle));
}

// The source is placed relative to the listener, with no rolloff, one unit straight ahead, so it
// sounds centred until ApplyPan moves it.
void PrepareSource(ALuint source) {
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
  alSource3f(source, AL_POSITION, 0.0f, 0.0f, -1.0f);
}

// A paused source counts as playing, so it is not reused or reported as ended.
bool SourcePlaying(ALuint source) {
  ALint state = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING || state == AL_PAUSED;
}

// ---- lookups -------------------------------------------------------------

SampleSlot* FindSample(HSAMPLE h) {
  // Returns null before init and for the wrong kind, an index out of range, an unused slot or a
  // generation mismatch.
  if (audio.backend == Backend::None || HandleKind(h) != kKindSample) return nullptr;
  uint32_t i = HandleIndex(h);
  if (i >= kMaxSamples) return nullptr;
  SampleSlot& s = audio.samples[i];
  return s.used && s.generation == HandleGeneration(h) ? &s : nullptr;
}

Voice* FindVoice(HCHANNEL h) {
  if (audio.backend == Backend::None || HandleKind(h) != kKindChannel) return nullptr;
  uint32_t i = HandleIndex(h);
  if (i >= kVoiceCount) return nullptr;
  Voice& v = audio.voices[i];
  // A voice counts as taken while sample >= 0, even after its sound has ended; only StopVoice
  // releases it.
  return v.sample >= 0 && v.generation == HandleGeneration(h) ? &v : nullptr;
}

StreamSlot* FindStream(HSTREAM h) {
  if (audio.backend == Backend::None || HandleKind(h) != kKindStream) return nullptr;
  uint32_t i = HandleIndex(h);
  if (i >= kMaxStreams) return nullptr;
  StreamSlot& s = audio.streams[i];
  return s.used && s.generation == HandleGeneration(h) ? &s : nullptr;
}

// ---- voices --------------------------------------------------------------

bool VoiceActive(const Voice& v) {
  if (v.sample < 0) return false;
  if (audio.backend == Backend::OpenAL) return SourcePlaying(v.source);
  // The silent backend cannot tell when a loop ends, so a looping voice stays active until it is
  // stopped.
  if (v.looping) return true;
  const SampleSlot& s = audio.samples[v.sample];
  // Example: 22050 frames at 44100 Hz and pitch 1 last 0.5 s, so the voice is active for 500 ms
  // after startTick.
  double seconds = double(v.framesToPlay) / (double(s.rate) * v.pitch);
  return double(TickCount() - v.startTick) < seconds * 1000.0;
}

void StopVoice(Voice& v) {
  if (audio.backend == Backend::OpenAL) {
    alSourceStop(v.source);
    // Detaching the buffer lets FreeSampleSlot delete it later, because OpenAL refuses to delete a
    // buffer still attached to a source.
    alSourcei(v.source, AL_BUFFER, 0);
  }
  v.sample = -1;
  // The new generation makes the handle returned by the play stop matching this voice.
  v.generation = NextGeneration(v.generation);
}

// A free voice, or the one that started longest ago.
Voice& TakeVoice() {
  // Voice 0 is the starting candidate. An inactive voice is returned at once, even if it still
  // holds a finished sample; the caller stops it before reuse.
  Voice* oldest = &audio.voices[0];
  for (Voice& v : audio.voices) {
    if (!VoiceActive(v)) return v;
    if (v.order < oldest->order) oldest = &v;
  }
  return *oldest;
}

// ---- streams -------------------------------------------------------------

bool FillStreamBuffer(StreamSlot& s, ALuint buffer) {
  size_t frames = Mp3Read(s.mp3, decodeBuffer, kStreamBufferFrames);
  // Zero frames means the file has ended; the buffer is then left out of the queue.
  if (frames == 0) return false;
  ALenum format = s.mp3.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  // The size in bytes is frames × channels × 2 (16-bit samples).
  alBufferData(buffer, format, decodeBuffer, ALsizei(frames * s.mp3.channels * 2),
               ALsizei(s.mp3.sampleRate));
  return true;
}

uint32_t StreamDurationMs(const StreamSlot& s) {
  // Example: 441000 frames at 44100 Hz and pitch 1 give 10000 ms. The cap keeps the result within
  // uint32.
  double seconds = double(s.mp3.frames) / (double(s.mp3.sampleRate) * s.pitch);
  return uint32_t(std::min(seconds * 1000.0, 4.0e9));
}

bool StreamActive(StreamSlot& s) {
  if (!s.playing) return false;
  if (audio.backend == Backend::Silent) {
    if (TickCount() - s.startTick < StreamDurationMs(s)) return true;
  } else {
    // A source that stopped before the file ended has only run dry for a
    // moment: the next refill starts it again.
    if (SourcePlaying(s.source) || !s.mp3.ended) return true;
  }
  // Once an end is seen, playing is cleared, so later checks report stopped without asking OpenAL
  // again.
  s.playing = false;
  return false;
}

void StopStream(StreamSlot& s) {
  if (audio.backend == Backend::OpenAL) {
    alSourceStop(s.source);
    alSourcei(s.source, AL_BUFFER, 0);
  }
  // The decoder is not rewound here; BASS_StreamPlay rewinds on its next full start.
  s.playing = false;
}

void FreeStream(StreamSlot& s) {
  StopStream(s);
  if (audio.backend == Backend::OpenAL) {
    alDeleteSources(1, &s.source);
    alDeleteBuffers(kStreamBuffers, s.buffers);
  }
  Mp3Close(s.mp3);
  uint16_t generation = NextGeneration(s.generation);
  s = StreamSlot{};
  // The slot is reset, but its new generation is kept so handles to the freed stream stay invalid.
  s.generation = generation;
}

void FreeSampleSlot(int index) {
  // Voices are stopped first, which detaches the buffer before it is deleted.
  for (Voice& v : audio.voices)
    if (v.sample == index) StopVoice(v);
  SampleSlot& s = audio.samples[index];
  if (audio.backend == Backend::OpenAL && s.buffer != 0) alDeleteBuffers(1, &s.buffer);
  uint16_t generation = NextGeneration(s.generation);
  s = SampleSlot{};
  s.generation = generation;
}

// ---- set-up --------------------------------------------------------------

// Makes the context current and creates the voice pool. False (with nothing
// left open) when OpenAL refuses.
bool StartContext(ALCdevice* device, const ALCint* attributes) {
  ALCcontext* context = alcCreateContext(device, attributes);
  if (context == nullptr) return false;
  if (!alcMakeContextCurrent(context)) {
    alcDestroyContext(context);
    return false;
  }
  // Clears any earlier error so that the check below sees only alGenSources.
  alGetError();
  ALuint sources[kVoiceCount] = {};
  alGenSources(kVoiceCount, sources);
  if (alGetError() != AL_NO_ERROR) {
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    return false;
  }
  // With no distance model, only the direction set by ApplyPan affects a source.
  alDistanceModel(AL_NONE);
  for (int i = 0; i < kVoiceCount; ++i) {
    audio.voices[i].source = sources[i];
    PrepareSource(sources[i]);
  }
  audio.device = device;
  audio.context = context;
  audio.backend = Backend::OpenAL;
  return true;
}

}  // namespace

// ---- the call set ----------------------------------------------------------

bool BASS_Init(int device, uint32_t freq, uint32_t flags, void* window) {
  // A second init is refused until BASS_Free returns the backend to None.
  if (audio.backend != Backend::None) return false;
  // Device 0 goes straight to the silent backend; any other value opens the default device at
  // freq, or at 44100 Hz when freq is 0, with HRTF off.
  if (device != 0) {
    if (ALCdevice* dev = alcOpenDevice(nullptr)) {
      const ALCint attributes[] = {ALC_FREQUENCY, ALCint(freq ? freq : 44100), ALC_HRTF_SOFT,
                                   ALC_FALSE, 0};
      if (StartContext(dev, attributes)) return true;
      // A device whose context fails is closed before falling back to silence.
      alcCloseDevice(dev);
    }
  }
  // No device: the silent backend keeps every call working.
  audio.backend = Backend::Silent;
  return true;
}

bool AudioInitLoopback(uint32_t rate) {
  if (audio.backend != Backend::None) return false;
  // Unlike BASS_Init, this has no silent fallback: without the extension or its entry points it
  // fails and leaves the backend at None.
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
  auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
      alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto render =
      reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (openLoopback == nullptr || render == nullptr) return false;
  ALCdevice* dev = openLoopback(nullptr);
  if (dev == nullptr) return false;
  // Stereo float output at the requested rate, matching the two floats per frame that
  // AudioRenderLoopback writes.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,     ALC_FLOAT_SOFT,
                               ALC_FREQUENCY,            ALCint(rate),
                               ALC_HRTF_SOFT,            ALC_FALSE,
                               0};
  if (!StartContext(dev, attributes)) {
    alcCloseDevice(dev);
    return false;
  }
  audio.renderSamples = render;
  return true;
}

// out must hold frames × 2 floats; without a loopback device it is filled with silence.
void AudioRenderLoopback(float* out, uint32_t frames) {
  if (audio.renderSamples == nullptr) {
    std::fill(out, out + size_t(frames) * 2, 0.0f);
    return;
  }
  audio.renderSamples(audio.device, out, ALCsizei(frames));
}

bool AudioIsSilent() { return audio.backend == Backend::Silent; }

// Starts nothing; it only reports whether a backend is running.
bool BASS_Start() { return audio.backend != Backend::None; }

// Stops every voice and stream but keeps samples and streams loaded for later plays.
bool BASS_Stop() {
  if (audio.backend == Backend::None) return false;
  for (Voice& v : audio.voices)
    if (v.sample >= 0) StopVoice(v);
  for (StreamSlot& s : audio.streams)
    if (s.used) StopStream(s);
  return true;
}

void BASS_Free() {
  if (audio.backend == Backend::None) return;
  // Streams are freed before samples, and samples before the voice sources, so no source still
  // holds a buffer when the context is destroyed.
  BASS_Stop();
  for (StreamSlot& s : audio.streams)
    if (s.used) FreeStream(s);
  for (int i = 0; i < kMaxSamples; ++i)
    if (audio.samples[i].used) FreeSampleSlot(i);
  if (audio.backend == Backend::OpenAL) {
    for (Voice& v : audio.voices) alDeleteSources(1, &v.source);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(audio.context);
    alcCloseDevice(audio.device);
  }
  for (Voice& v : audio.voices) {
    uint16_t generation = v.generation;
    // Voices are reset to idle but keep their generations, so channel handles from before stay
    // invalid after a new init.
    v = Voice{};
    v.generation = generation;
  }
  audio.backend = Backend::None;
  audio.device = nullptr;
  audio.context = nullptr;
  audio.renderSamples = nullptr;
}

HSAMPLE BASS_SampleLoad(bool fromMemory, const void* file, uint32_t offset, uint32_t length,
                        uint32_t max, uint32_t flags) {
  if (audio.backend == Backend::None || file == nullptr) return 0;
  std::vector<uint8_t> bytes;
  if (fromMemory) {
    const uint8_t* p = static_cast<const uint8_t*>(file);
    // From memory, exactly length bytes are copied from file + offset.
    bytes.assign(p + offset, p + offset + length);
  } else {
    if (!ReadWholeFile(static_cast<const char*>(file), bytes)) return 0;
    if (offset > bytes.size()) return 0;
    // From disk, a length of 0 means up to the end of the file, and a longer length is cut at the
    // end; an offset past the end fails.
    uint64_t end = length ? std::min<uint64_t>(uint64_t(offset) + length, bytes.size())
                          : bytes.size();
    bytes = std::vector<uint8_t>(bytes.begin() + offset, bytes.begin() + ptrdiff_t(end));
  }
  WavSound wav;
  if (!DecodeWav(bytes.data(), bytes.size(), wav)) return 0;

  int index = -1;
  for (int i = 0; i < kMaxSamples && index < 0; ++i)
    if (!audio.samples[i].used) index = i;
  // Every slot is taken: no handle is returned.
  if (index < 0) return 0;
  SampleSlot& s = audio.samples[index];
  if (audio.backend == Backend::OpenAL) {
    alGetError();
    alGenBuffers(1, &s.buffer);
    ALenum format = wav.channels == 2 ? (wav.bitsPerSample == 8 ? AL_FORMAT_STEREO8
                                                                 : AL_FORMAT_STEREO16)
                                      : (wav.bitsPerSample == 8 ? AL_FORMAT_MONO8
                                                                 : AL_FORMAT_MONO16);
    alBufferData(s.buffer, format, wav.pcm.data(), ALsizei(wav.pcm.size()),
                 ALsizei(wav.sampleRate));
    // If the buffer cannot be filled, the slot stays unused and its generation is unchanged.
    if (alGetError() != AL_NO_ERROR) {
      alDeleteBuffers(1, &s.buffer);
      s.buffer = 0;
      return 0;
    }
  }
  s.used = true;
  s.rate = wav.sampleRate;
  s.channels = wav.channels;
  s.bytesPerFrame = wav.BytesPerFrame();
  s.frames = wav.FrameCount();
  s.loop = (flags & BASS_SAMPLE_LOOP) != 0;
  return MakeHandle(kKindSample, uint32_t(index), s.generation);
}

HCHANNEL BASS_SamplePlayEx(HSAMPLE sample, uint32_t start, int freq, int volume, int pan,
                           bool loop) {
  SampleSlot* s = FindSample(sample);
  if (s == nullptr) return 0;
  // start is a byte position: for 16-bit stereo (4 bytes per frame), 8820 becomes frame 2205.
  uint32_t startFrame = start / s->bytesPerFrame;
  if (startFrame >= s->frames) return 0;  // nothing left to hear

  Voice& v = TakeVoice();
  // A stolen or finished voice is stopped first, bumping its generation, so the handle made below
  // differs from the old one.
  if (v.sample >= 0) StopVoice(v);
  v.sample = int(s - audio.samples);
  v.order = ++audio.playCounter;
  v.pitch = PitchOf(freq, s->rate);
  // A volume below 0 means full gain, and a pan of -101 means centre.
  v.gain = volume < 0 ? 1.0f : GainOf(volume);
  v.pan = pan == -101 ? 0 : std::clamp(pan, -100, 100);
  // The voice loops if this call asks for it or if the sample was loaded with BASS_SAMPLE_LOOP.
  v.looping = loop || s->loop;
  v.startTick = TickCount();
  v.framesToPlay = s->frames - startFrame;
  if (audio.backend == Backend::OpenAL) {
    alSourcei(v.source, AL_BUFFER, ALint(s->buffer));
    alSourcei(v.source, AL_LOOPING, v.looping ? AL_TRUE : AL_FALSE);
    alSourcef(v.source, AL_PITCH, v.pitch);
    alSourcef(v.source, AL_GAIN, v.gain);
    ApplyPan(v.source, v.pan);
    // The offset is set before play, so playback begins at startFrame.
    alSourcei(v.source, AL_SAMPLE_OFFSET, ALint(startFrame));
    alSourcePlay(v.source);
  }
  return MakeHandle(kKindChannel, uint32_t(&v - audio.voices), v.generation);
}

bool BASS_SampleStop(HSAMPLE sample) {
  SampleSlot* s = FindSample(sample);
  if (s == nullptr) return false;
  // Every voice playing this sample is stopped; the sample itself stays loaded.
  int index = int(s - audio.samples);
  for (Voice& v : audio.voices)
    if (v.sample == index) StopVoice(v);
  return true;
}

void BASS_SampleFree(HSAMPLE sample) {
  if (SampleSlot* s = FindSample(sample)) FreeSampleSlot(int(s - audio.samples));
}

HSTREAM BASS_StreamCreateFile(bool fromMemory, const void* file, uint32_t offset, uint32_t length,
                              uint32_t flags) {
  // Only files on disk can be streamed; memory streams return 0.
  if (audio.backend == Backend::None || fromMemory || file == nullptr) return 0;
  StreamSlot* slot = nullptr;
  for (StreamSlot& s : audio.streams)
    if (!s.used && slot == nullptr) slot = &s;
  if (slot == nullptr) return 0;
  StreamSlot& s = *slot;
  // If the file cannot be opened, the slot stays unused.
  if (!Mp3Open(s.mp3, static_cast<const char*>(file))) return 0;
  if (audio.backend == Backend::OpenAL) {
    alGetError();
    alGenSources(1, &s.source);
    if (alGetError() != AL_NO_ERROR) {
      Mp3Close(s.mp3);
      return 0;
    }
    alGenBuffers(kStreamBuffers, s.buffers);
    if (alGetError() != AL_NO_ERROR) {
      alDeleteSources(1, &s.source);
      Mp3Close(s.mp3);
      return 0;
    }
    PrepareSource(s.source);
  }
  // The stream is created stopped; BASS_StreamPlay starts it.
  s.used = true;
  s.playing = false;
  s.pitch = 1;
  return MakeHandle(kKindStream, uint32_t(slot - audio.streams), s.generation);
}

bool BASS_StreamPlay(HSTREAM stream, bool flush, uint32_t flags) {
  StreamSlot* s = FindStream(stream);
  if (s == nullptr) return false;
  // Without flush, an active stream resumes where it is, restarting a source that ran dry rather
  // than rewinding.
  if (!flush && StreamActive(*s)) {
    if (audio.backend == Backend::OpenAL && !SourcePlaying(s->source)) alSourcePlay(s->source);
    return true;
  }
  StopStream(*s);
  if (!Mp3Rewind(s->mp3)) return false;
  s->startTick = TickCount();
  if (audio.backend == Backend::OpenAL) {
    int queued = 0;
    for (ALuint buffer : s->buffers) {
      if (!FillStreamBuffer(*s, buffer)) break;
      alSourceQueueBuffers(s->source, 1, &buffer);
      ++queued;
    }
    // A file that yields no frames fails to start.
    if (queued == 0) return false;
    alSourcePlay(s->source);
  }
  s->playing = true;
  return true;
}

uint64_t BASS_StreamGetLength(HSTREAM stream) {
  StreamSlot* s = FindStream(stream);
  // The length is in bytes of 16-bit PCM: 44100 stereo frames give 176400.
  return s ? s->mp3.frames * s->mp3.channels * 2 : 0;
}

void BASS_StreamFree(HSTREAM stream) {
  if (StreamSlot* s = FindStream(stream)) FreeStream(*s);
}

// -1 keeps freq or volume and -101 keeps pan. A stream remembers only its pitch; its volume and
// pan go straight to the OpenAL source, and pan applies only to mono streams.
bool BASS_ChannelSetAttributes(uint32_t channel, int freq, int volume, int pan) {
  if (Voice* v = FindVoice(channel)) {
    const SampleSlot& s = audio.samples[v->sample];
    if (freq != -1) v->pitch = PitchOf(freq, s.rate);
    if (volume != -1) v->gain = GainOf(volume);
    if (pan != -101) v->pan = std::clamp(pan, -100, 100);
    if (audio.backend == Backend::OpenAL) {
      alSourcef(v->source, AL_PITCH, v->pitch);
      alSourcef(v->source, AL_GAIN, v->gain);
      ApplyPan(v->source, v->pan);
    }
    return true;
  }
  if (StreamSlot* s = FindStream(channel)) {
    if (freq != -1) s->pitch = PitchOf(freq, s->mp3.sampleRate);
    if (audio.backend == Backend::OpenAL) {
      alSourcef(s->source, AL_PITCH, s->pitch);
      if (volume != -1) alSourcef(s->source, AL_GAIN, GainOf(volume));
      if (pan != -101 && s->mp3.channels == 1) ApplyPan(s->source, pan);
    }
    return true;
  }
  return false;
}

uint32_t BASS_ChannelIsActive(uint32_t channel) {
  if (Voice* v = FindVoice(channel))
    return VoiceActive(*v) ? BASS_ACTIVE_PLAYING : BASS_ACTIVE_STOPPED;
  if (StreamSlot* s = FindStream(channel))
    return StreamActive(*s) ? BASS_ACTIVE_PLAYING : BASS_ACTIVE_STOPPED;
  // Unknown or stale handles report stopped.
  return BASS_ACTIVE_STOPPED;
}

bool BASS_ChannelStop(uint32_t channel) {
  if (Voice* v = FindVoice(channel)) {
    StopVoice(*v);
    return true;
  }
  if (StreamSlot* s = FindStream(channel)) {
    StopStream(*s);
    return true;
  }
  return false;
}

// Call this each frame: the four buffers, about 1.5 s of music, must be refilled before they run
// out.
void AudioUpdateStreams() {
  if (audio.backend != Backend::OpenAL) return;
  for (StreamSlot& s : audio.streams) {
    if (!s.used || !s.playing) continue;
    ALint processed = 0;
    alGetSourcei(s.source, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0; --processed) {
      ALuint buffer = 0;
      alSourceUnqueueBuffers(s.source, 1, &buffer);
      // At the end of the file the buffer stays unqueued, so the queue shrinks to nothing as the
      // last buffers play out.
      if (FillStreamBuffer(s, buffer)) alSourceQueueBuffers(s.source, 1, &buffer);
    }
    ALint queued = 0;
    alGetSourcei(s.source, AL_BUFFERS_QUEUED, &queued);
    if (SourcePlaying(s.source)) continue;
    // A stopped source with buffers still queued ran dry and is restarted; with none queued, the
    // stream has finished.
    if (queued > 0) alSourcePlay(s.source);  // ran dry during a slow frame
    else s.playing = false;                  // played to the end
  }
}
