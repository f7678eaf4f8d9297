#include "platform/audio_mp3.h"

#include <mpg123.h>

#include <cstdio>
#include <string>

#include "platform/files.h"

namespace {

mpg123_handle* Handle(Mp3Reader& reader) { return static_cast<mpg123_handle*>(reader.decoder); }

}  // namespace

bool Mp3Open(Mp3Reader& reader, std::string_view gamePath) {
  Mp3Close(reader);
  static bool libraryReady = false;  // mpg123_init is needed once per process
  if (!libraryReady) {
    if (mpg123_init() != MPG123_OK) return false;
    libraryReady = true;
  }
  std::string path = ResolvePath(gamePath);
  int err = 0;
  mpg123_handle* h = mpg123_new(nullptr, &err);
  if (h == nullptr) return false;
  mpg123_param(h, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
  // Every rate the decoder knows, but only as signed 16-bit samples.
  mpg123_format_none(h);
  const long* rates = nullptr;
  size_t rateCount = 0;
  mpg123_rates(&rates, &rateCount);
  for (size_t i = 0; i < rateCount; ++i)
    mpg123_format(h, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);

  long rate = 0;
  int channels = 0, encoding = 0;
  bool ok = mpg123_open(h, path.c_str()) == MPG123_OK &&
            mpg123_getformat(h, &rate, &channels, &encoding) == MPG123_OK &&
            encoding == MPG123_ENC_SIGNED_16 && (channels == 1 || channels == 2) && rate > 0;
  // The scan reads every frame header once so that the length is exact
  // (the encoder's delay and padding are taken off by the gapless decoder).
  if (ok) ok = mpg123_scan(h) == MPG123_OK;
  off_t length = ok ? mpg123_length(h) : 0;
  if (!ok || length <= 0 || mpg123_seek(h, 0, SEEK_SET) < 0) {
    mpg123_close(h);
    mpg123_delete(h);
    return false;
  }
  // Keep the format fixed for the rest of the file.
  mpg123_format_none(h);
  mpg123_format(h, rate, channels, MPG123_ENC_SIGNED_16);
  reader.decoder = h;
  reader.sampleRate = uint32_t(rate);
  reader.channels = uint16_t(channels);
  reader.frames = uint64_t(length);
  reader.ended = false;
  return true;
}

size_t Mp3Read(Mp3Reader& reader, int16_t* out, size_t maxFrames) {
  mpg123_handle* h = Handle(reader);
  if (h == nullptr || reader.ended || maxFrames == 0) return 0;
  size_t frameBytes = size_t(reader.channels) * 2;
  size_t wanted = maxFrames * frameBytes;
  size_t got = 0;
  while (got < wanted) {
    size_t done = 0;
    int r = mpg123_read(h, reinterpret_cast<unsigned char*>(out) + got, wanted - got, &done);
    got += done;
    if (r == MPG123_NEW_FORMAT) continue;  // same format as fixed at open
    if (r != MPG123_OK) {                  // MPG123_DONE or a damaged frame
      reader.ended = true;
      break;
    }
    if (done == 0) {  // no progress without an error: treat as the end
      reader.ended = true;
      break;
    }
  }
  return got / frameBytes;
}

bool Mp3Rewind(Mp3Reader& reader) {
  mpg123_handle* h = Handle(reader);
  if (h == nullptr) return false;
  reader.ended = false;
  return mpg123_seek(h, 0, SEEK_SET) >= 0;
}

void Mp3Close(Mp3Reader& reader) {
  if (mpg123_handle* h = Handle(reader)) {
    mpg123_close(h);
    mpg123_delete(h);
  }
  reader = Mp3Reader{};
}

bool DecodeMp3File(std::string_view gamePath, uint32_t& sampleRate, uint16_t& channels,
                   std::vector<int16_t>& samples) {
  samples.clear();
  Mp3Reader reader;
  if (!Mp3Open(reader, gamePath)) return false;
  sampleRate = reader.sampleRate;
  channels = reader.channels;
  // Decode to the real end rather than trusting the scanned length, so that
  // tools measure what a player would hear.
  samples.reserve(size_t(reader.frames) * channels);
  const size_t chunk = 16384;
  size_t frames = 0;
  for (;;) {
    samples.resize((frames + chunk) * channels);
    size_t n = Mp3Read(reader, samples.data() + frames * channels, chunk);
    frames += n;
    if (n == 0) break;
  }
  samples.resize(frames * channels);
  Mp3Close(reader);
  return frames > 0;
}
