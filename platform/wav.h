// RIFF/PCM WAV files: 8- or 16-bit, mono or stereo.
//
// DecodeWav works on the file's bytes only (the caller reads the file), checks
// every chunk size against the bytes it has and never reads past them, so a
// truncated or hostile file is simply refused. EncodeWav writes the plain
// 44-byte-header form the content generator and the tests use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct WavSound {
  uint32_t sampleRate = 0;     // frames per second
  uint16_t channels = 0;       // 1 or 2
  uint16_t bitsPerSample = 0;  // 8 (unsigned) or 16 (signed little-endian)
  std::vector<uint8_t> pcm;    // the data chunk, whole frames only

  uint32_t BytesPerFrame() const { return uint32_t(channels) * bitsPerSample / 8; }
  uint32_t FrameCount() const {
    return BytesPerFrame() ? uint32_t(pcm.size() / BytesPerFrame()) : 0;
  }
};

// Fills `out` from a whole WAV file. False (and `out` empty) for anything that
// is not RIFF/WAVE PCM with 1 or 2 channels of 8 or 16 bits, for a chunk that
// runs past the end of the bytes, and for a file without a single whole frame.
bool DecodeWav(const uint8_t* bytes, size_t size, WavSound& out);

// The sound's samples as signed 16-bit values, channels interleaved.
std::vector<int16_t> WavSamples16(const WavSound& sound);

// A complete WAV file for 16-bit PCM samples (channels interleaved).
std::vector<uint8_t> EncodeWav16(uint32_t sampleRate, uint16_t channels,
                                 const std::vector<int16_t>& samples);
