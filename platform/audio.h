// The game's audio calls: samples played fire-and-forget and music streams.
//
// The call set and its argument meanings are the ones the game was written
// against (volume 0..100, pan -100..100 with -101 for "keep", frequency in Hz
// with -1 for the sample's own, byte offsets in the sample's own format). It
// runs on OpenAL Soft: samples are OpenAL buffers played on a fixed pool of
// sources (the oldest voice is stolen when all are busy), streams are MP3
// files decoded by libmpg123 into a short queue of buffers that
// AudioUpdateStreams refills once per frame.
//
// When no audio device opens (no sound card), BASS_Init falls back to a
// silent backend: files are still read, handles still work, lengths are
// real, and "is active" follows the game clock (TickCount), so the game and
// its music logic run exactly as with sound.
//
// Every call is a harmless no-op (0 or false) on a zero, freed or foreign
// handle, and before BASS_Init.
#pragma once

#include <cstdint>

using HSAMPLE = uint32_t;   // a loaded sample
using HCHANNEL = uint32_t;  // one playback of a sample
using HSTREAM = uint32_t;   // a music stream (also usable as a channel)

// BASS_SampleLoad flags.
constexpr uint32_t BASS_SAMPLE_LOOP = 4;
// BASS_ChannelIsActive results.
constexpr uint32_t BASS_ACTIVE_STOPPED = 0;
constexpr uint32_t BASS_ACTIVE_PLAYING = 1;

// device -1 opens the default output device (and falls back to silence when
// it fails); device 0 asks for the silent backend directly. `window` is not
// needed here. True when the layer is ready, silent or not; false when it was
// already initialised.
bool BASS_Init(int device, uint32_t freq, uint32_t flags, void* window);
bool BASS_Start();
// Stops every voice and stream (shut-down).
bool BASS_Stop();
// Releases every sample, stream and the device.
void BASS_Free();

// A WAV file by game path (fromMemory false), or `length` bytes of memory
// (fromMemory true). offset/length select a byte range of the file, 0/0 for
// all of it. `max` is ignored (all samples share the voice pool). flags:
// BASS_SAMPLE_LOOP makes every playback loop. Returns 0 for a missing or
// malformed file.
HSAMPLE BASS_SampleLoad(bool fromMemory, const void* file, uint32_t offset, uint32_t length,
                        uint32_t max, uint32_t flags);
// Starts a playback `start` bytes into the sample's data. freq -1 (or 0) is
// the sample's own rate, volume -1 its default (100), pan -101 its default
// (centre). Returns the channel, 0 when nothing was started.
HCHANNEL BASS_SamplePlayEx(HSAMPLE sample, uint32_t start, int freq, int volume, int pan,
                           bool loop);
// Stops every playback of the sample.
bool BASS_SampleStop(HSAMPLE sample);
void BASS_SampleFree(HSAMPLE sample);

// An MP3 file by game path; offset, length and flags are ignored. Returns 0
// for a missing or malformed file. The stream does not play until
// BASS_StreamPlay.
HSTREAM BASS_StreamCreateFile(bool fromMemory, const void* file, uint32_t offset, uint32_t length,
                              uint32_t flags);
// flush true (or a stream that has ended or was stopped) starts from the
// beginning; false resumes where it is.
bool BASS_StreamPlay(HSTREAM stream, bool flush, uint32_t flags);
// Decoded length in bytes (16-bit samples, all channels).
uint64_t BASS_StreamGetLength(HSTREAM stream);
void BASS_StreamFree(HSTREAM stream);

// On a sample's channel or a stream. freq -1 keeps (0 = own rate), volume -1
// keeps, pan -101 keeps.
bool BASS_ChannelSetAttributes(uint32_t channel, int freq, int volume, int pan);
uint32_t BASS_ChannelIsActive(uint32_t channel);
bool BASS_ChannelStop(uint32_t channel);

// Refills the playing streams' buffer queues; called once per frame by the
// music update. Never allocates.
void AudioUpdateStreams();

// True when the silent backend runs (no device, or device 0).
bool AudioIsSilent();

// Tests: initialise on OpenAL Soft's loopback device instead of a real one
// (stereo, `rate` Hz, 32-bit float). Nothing plays until AudioRenderLoopback
// asks for frames; the result is deterministic. False if the extension is
// missing or the layer is already initialised.
bool AudioInitLoopback(uint32_t rate);
// Renders `frames` stereo frames (left, right interleaved) into out.
void AudioRenderLoopback(float* out, uint32_t frames);
