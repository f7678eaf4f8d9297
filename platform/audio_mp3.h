// MP3 decoding with libmpg123, for the audio layer's music streams and for
// tools that measure the generated music.
//
// Output is always signed 16-bit at the file's own rate and channel count.
// A missing or malformed file fails to open; a damaged one decodes as far as
// it is readable. Nothing here prints.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

struct Mp3Reader {
  void* decoder = nullptr;  // mpg123_handle, owned; null when closed
  uint32_t sampleRate = 0;
  uint16_t channels = 0;   // 1 or 2
  uint64_t frames = 0;     // exact decoded length, found by a scan at open
  bool ended = false;      // the last read reached the end (or an error)
};

// Opens a game path ('\' separators, any letter case). On failure the reader
// stays closed.
bool Mp3Open(Mp3Reader& reader, std::string_view gamePath);
// Decodes up to maxFrames frames into out (channels interleaved); returns the
// frames written, 0 once the end is reached. Never allocates.
size_t Mp3Read(Mp3Reader& reader, int16_t* out, size_t maxFrames);
// Back to the first frame.
bool Mp3Rewind(Mp3Reader& reader);
void Mp3Close(Mp3Reader& reader);

// A whole file at once (tools and tests).
bool DecodeMp3File(std::string_view gamePath, uint32_t& sampleRate, uint16_t& channels,
                   std::vector<int16_t>& samples);
