#include "platform/wav.h"

#include <cstring>

namespace {

uint32_t Read32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t Read16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

}  // namespace

bool DecodeWav(const uint8_t* bytes, size_t size, WavSound& out) {
  out = WavSound{};
  if (bytes == nullptr || size < 12) return false;
  if (memcmp(bytes, "RIFF", 4) != 0 || memcmp(bytes + 8, "WAVE", 4) != 0) return false;

  // Walk the chunks. Sizes are 64-bit here so that a size near 4 GB cannot
  // wrap the position around; each chunk is padded to an even length.
  bool haveFormat = false;
  uint16_t format = 0, channels = 0, bits = 0, blockAlign = 0;
  uint32_t rate = 0;
  const uint8_t* data = nullptr;
  uint64_t dataSize = 0;
  uint64_t pos = 12;
  while (pos + 8 <= size) {
    const uint8_t* chunk = bytes + pos;
    uint64_t chunkSize = Read32(chunk + 4);
    uint64_t body = pos + 8;
    if (chunkSize > size - body) {
      // Runs past the end: a truncated file. Without a whole format and data
      // chunk there is nothing to play; a damaged trailing chunk (a tag list
      // after the data) is only ignored.
      if (memcmp(chunk, "fmt ", 4) == 0 || memcmp(chunk, "data", 4) == 0) return false;
      break;
    }
    if (memcmp(chunk, "fmt ", 4) == 0) {
      if (chunkSize < 16) return false;
      const uint8_t* f = bytes + body;
      format = Read16(f);
      channels = Read16(f + 2);
      rate = Read32(f + 4);
      blockAlign = Read16(f + 12);
      bits = Read16(f + 14);
      if (format == kFormatExtensible) {
        // The real format tag is the first two bytes of the sub-format GUID.
        if (chunkSize < 40) return false;
        format = Read16(f + 24);
      }
      haveFormat = true;
    } else if (memcmp(chunk, "data", 4) == 0 && data == nullptr) {
      data = bytes + body;
      dataSize = chunkSize;
    }
    pos = body + chunkSize + (chunkSize & 1);
  }

  if (!haveFormat || data == nullptr) return false;
  if (format != kFormatPcm) return false;
  if (channels != 1 && channels != 2) return false;
  if (bits != 8 && bits != 16) return false;
  if (rate == 0 || rate > 384000) return false;
  if (blockAlign != channels * bits / 8) return false;
  uint64_t whole = dataSize - dataSize % blockAlign;
  if (whole == 0) return false;

  out.sampleRate = rate;
  out.channels = channels;
  out.bitsPerSample = bits;
  out.pcm.assign(data, data + whole);
  return true;
}

std::vector<int16_t> WavSamples16(const WavSound& sound) {
  std::vector<int16_t> samples;
  if (sound.bitsPerSample == 8) {
    samples.reserve(sound.pcm.size());
    for (uint8_t b : sound.pcm) samples.push_back(int16_t((int(b) - 128) << 8));
  } else if (sound.bitsPerSample == 16) {
    samples.reserve(sound.pcm.size() / 2);
    for (size_t i = 0; i + 1 < sound.pcm.size(); i += 2)
      samples.push_back(int16_t(Read16(&sound.pcm[i])));
  }
  return samples;
}

std::vector<uint8_t> EncodeWav16(uint32_t sampleRate, uint16_t channels,
                                 const std::vector<int16_t>& samples) {
  std::vector<uint8_t> out;
  uint32_t dataBytes = uint32_t(samples.size() * 2);
  out.reserve(44 + dataBytes);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  Put32(out, 36 + dataBytes);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(out, 16);
  Put16(out, kFormatPcm);
  Put16(out, channels);
  Put32(out, sampleRate);
  Put32(out, sampleRate * channels * 2);
  Put16(out, uint16_t(channels * 2));
  Put16(out, 16);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  Put32(out, dataBytes);
  for (int16_t s : samples) Put16(out, uint16_t(s));
  return out;
}
