// The WAV reader: the formats the game plays, and files that must be refused
// without reading past their end.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/wav.h"

namespace {

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// A chunk list assembled by hand so that every field can be wrong on purpose.
struct WavBuilder {
  uint16_t format = 1, channels = 1, bits = 16;
  uint32_t rate = 11025;
  int blockAlign = -1;   // -1: the right value
  int fmtSize = 16;      // fmt chunk size as declared
  std::vector<uint8_t> data{1, 0, 2, 0, 3, 0, 4, 0};
  int64_t dataSizeField = -1;  // -1: the real size
  std::vector<uint8_t> before, after;  // extra chunks around fmt/data

  std::vector<uint8_t> Build() const {
    std::vector<uint8_t> body;
    PutTag(body, "WAVE");
    body.insert(body.end(), before.begin(), before.end());
    PutTag(body, "fmt ");
    Put32(body, uint32_t(fmtSize));
    std::vector<uint8_t> fmt;
    Put16(fmt, format);
    Put16(fmt, channels);
    Put32(fmt, rate);
    Put32(fmt, rate * channels * bits / 8);
    Put16(fmt, uint16_t(blockAlign >= 0 ? blockAlign : channels * bits / 8));
    Put16(fmt, bits);
    fmt.resize(size_t(std::max(fmtSize, 0)), 0);
    body.insert(body.end(), fmt.begin(), fmt.end());
    PutTag(body, "data");
    Put32(body, uint32_t(dataSizeField >= 0 ? dataSizeField : int64_t(data.size())));
    body.insert(body.end(), data.begin(), data.end());
    if (data.size() % 2) body.push_back(0);
    body.insert(body.end(), after.begin(), after.end());
    std::vector<uint8_t> file;
    PutTag(file, "RIFF");
    Put32(file, uint32_t(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
  }
};

std::vector<uint8_t> Chunk(const char* tag, std::vector<uint8_t> content) {
  std::vector<uint8_t> out;
  PutTag(out, tag);
  Put32(out, uint32_t(content.size()));
  out.insert(out.end(), content.begin(), content.end());
  if (content.size() % 2) out.push_back(0);  // pad byte
  return out;
}

bool Decode(const std::vector<uint8_t>& bytes, WavSound& out) {
  return DecodeWav(bytes.data(), bytes.size(), out);
}

}  // namespace

TEST(WavReader, ReadsEachPlayableFormat) {
  struct Case {
    uint16_t channels, bits;
    uint32_t rate;
    std::vector<uint8_t> data;
    uint32_t frames;
    std::vector<int16_t> samples16;
  };
  const Case cases[] = {
      {1, 16, 11025, {0x00, 0x80, 0xFF, 0x7F, 0x01, 0x00}, 3, {-32768, 32767, 1}},
      {2, 16, 22050, {0x10, 0x00, 0xF0, 0xFF}, 1, {16, -16}},
      {1, 8, 8000, {0, 128, 255}, 3, {-32768, 0, 32512}},
      {2, 8, 16000, {0, 255, 128, 128}, 2, {-32768, 32512, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.channels << " channels, " << c.bits << " bits");
    WavBuilder b;
    b.channels = c.channels;
    b.bits = c.bits;
    b.rate = c.rate;
    b.data = c.data;
    WavSound wav;
    ASSERT_TRUE(Decode(b.Build(), wav));
    EXPECT_EQ(wav.sampleRate, c.rate);
    EXPECT_EQ(wav.channels, c.channels);
    EXPECT_EQ(wav.bitsPerSample, c.bits);
    EXPECT_EQ(wav.FrameCount(), c.frames);
    EXPECT_EQ(WavSamples16(wav), c.samples16);
  }
}

TEST(WavReader, SkipsOtherChunksAndPadBytesAndTakesWholeFramesOnly) {
  WavBuilder b;
  b.channels = 2;
  b.before = Chunk("LIST", {'o', 'd', 'd'});  // odd size: a pad byte follows
  b.after = Chunk("cue ", {0, 0, 0, 0});
  b.data = {1, 0, 2, 0, 3, 0, 4, 0, 5, 0};  // two stereo frames and half of a third
  WavSound wav;
  ASSERT_TRUE(Decode(b.Build(), wav));
  EXPECT_EQ(wav.FrameCount(), 2u);
  EXPECT_EQ(wav.pcm.size(), 8u);
  EXPECT_EQ(WavSamples16(wav), (std::vector<int16_t>{1, 2, 3, 4}));
}

TEST(WavReader, AcceptsTheExtensibleHeaderForPcm) {
  WavBuilder b;
  b.format = 0xFFFE;
  b.fmtSize = 40;
  std::vector<uint8_t> file = b.Build();
  // The sub-format GUID starts at byte 24 of the fmt body; its first two
  // bytes are the real format tag.
  size_t fmtBody = 12 + 8;
  file[fmtBody + 24] = 1;
  WavSound wav;
  ASSERT_TRUE(Decode(file, wav));
  EXPECT_EQ(wav.FrameCount(), 4u);
  file[fmtBody + 24] = 3;  // IEEE float: not played
  EXPECT_FALSE(Decode(file, wav));
}

TEST(WavReader, AcceptsADamagedChunkAfterTheSound) {
  WavBuilder b;
  b.after = {'L', 'I', 'S', 'T', 0xFF, 0xFF, 0, 0, 'x'};  // claims 65535 bytes
  WavSound wav;
  ASSERT_TRUE(Decode(b.Build(), wav));
  EXPECT_EQ(wav.FrameCount(), 4u);
}

TEST(WavReader, RefusesFilesItCannotPlay) {
  struct Case {
    const char* what;
    void (*spoil)(WavBuilder&);
  };
  const Case cases[] = {
      {"compressed format", [](WavBuilder& b) { b.format = 2; }},
      {"no channels", [](WavBuilder& b) { b.channels = 0; }},
      {"three channels", [](WavBuilder& b) { b.channels = 3; }},
      {"24-bit", [](WavBuilder& b) { b.bits = 24; }},
      {"zero rate", [](WavBuilder& b) { b.rate = 0; }},
      {"block align disagrees", [](WavBuilder& b) { b.blockAlign = 4; }},
      {"short fmt chunk", [](WavBuilder& b) { b.fmtSize = 14; }},
      {"no whole frame", [](WavBuilder& b) { b.data = {7}; }},
      {"empty data", [](WavBuilder& b) { b.data.clear(); }},
      {"data longer than the file", [](WavBuilder& b) { b.dataSizeField = 9; }},
      {"data size near 4 GB", [](WavBuilder& b) { b.dataSizeField = 0xFFFFFFFE; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WavBuilder b;
    c.spoil(b);
    WavSound wav;
    EXPECT_FALSE(Decode(b.Build(), wav));
    EXPECT_TRUE(wav.pcm.empty());
    EXPECT_EQ(wav.channels, 0);
  }
}

TEST(WavReader, RefusesWrongContainers) {
  std::vector<uint8_t> good = WavBuilder{}.Build();
  WavSound wav;
  EXPECT_FALSE(DecodeWav(nullptr, 100, wav));
  EXPECT_FALSE(DecodeWav(good.data(), 0, wav));
  std::vector<uint8_t> notRiff = good;
  memcpy(notRiff.data(), "RIFX", 4);
  EXPECT_FALSE(Decode(notRiff, wav));
  std::vector<uint8_t> notWave = good;
  memcpy(notWave.data() + 8, "AVI ", 4);
  EXPECT_FALSE(Decode(notWave, wav));
  // Data before any format chunk, and no format chunk at all.
  std::vector<uint8_t> noFmt;
  PutTag(noFmt, "RIFF");
  Put32(noFmt, 4 + 12);
  PutTag(noFmt, "WAVE");
  std::vector<uint8_t> data = Chunk("data", {1, 2, 3, 4});
  noFmt.insert(noFmt.end(), data.begin(), data.end());
  EXPECT_FALSE(Decode(noFmt, wav));
}

// Every prefix of a valid file (as a download or copy cut short would leave
// it) is refused or read whole, never read past its end. Each prefix gets a
// buffer of exactly its size, so a sanitiser build catches any over-read.
TEST(WavReader, EveryTruncationIsRefusedSafely) {
  WavBuilder b;
  b.before = Chunk("LIST", {1, 2, 3});
  b.data.assign(64, 0x11);
  std::vector<uint8_t> file = b.Build();
  WavSound wav;
  ASSERT_TRUE(Decode(file, wav));
  for (size_t n = 0; n < file.size(); ++n) {
    std::vector<uint8_t> prefix(file.begin(), file.begin() + ptrdiff_t(n));
    EXPECT_FALSE(Decode(prefix, wav)) << "prefix of " << n << " bytes";
  }
}

TEST(WavReader, EncodedFilesReadBack) {
  std::vector<int16_t> samples = {0, 1000, -1000, 32767, -32768, 5, -5, 0};
  std::vector<uint8_t> file = EncodeWav16(22050, 2, samples);
  EXPECT_EQ(file.size(), 44u + samples.size() * 2);
  WavSound wav;
  ASSERT_TRUE(Decode(file, wav));
  EXPECT_EQ(wav.sampleRate, 22050u);
  EXPECT_EQ(wav.channels, 2);
  EXPECT_EQ(WavSamples16(wav), samples);
}
