// Image decoders and the texture loaders' failure boxes, without OpenGL:
// well-formed BMP, TGA and JPG files, every refusal the loaders report, the
// extension dispatch, and hostile or damaged bytes that must be refused
// without reading outside the data.
#include "assets/image_decode.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "assets/textures.h"
#include "platform/message_box.h"
#include "support/image_fixtures.h"
#include "support/temp_folder.h"

namespace {

// Runs a decoder on a copy of the bytes that is exactly as long as the file,
// so a read past the end leaves the allocation (and a sanitizer sees it).
using Decoder = ImageError (*)(const uint8_t*, size_t, DecodedImage&);
// The copy is what the decoder reads, so whatever the caller's vector has reserved past its size
// can never hide an over-read.
ImageError DecodeExact(Decoder decode, const std::vector<uint8_t>& bytes, DecodedImage& image) {
  std::vector<uint8_t> exact(bytes);
  // shrink_to_fit asks the vector to drop spare capacity so the buffer ends where the bytes end;
  // the standard makes this request non-binding.
  exact.shrink_to_fit();
  return decode(exact.data(), exact.size(), image);
}

// R, G, B[, A] pixels swapped to the file's B, G, R[, A] order.
std::vector<uint8_t> Swapped(std::vector<uint8_t> pixels, int channels) {
  // The stride is the channel count, so a fourth channel stays where it is. The i + 2 bound skips
  // a cut-off last pixel. Example with 3 channels: {1,2,3,4,5,6} becomes {3,2,1,6,5,4}.
  for (size_t i = 0; i + 2 < pixels.size(); i += size_t(channels))
    std::swap(pixels[i], pixels[i + 2]);
  return pixels;
}

// A refused decode must leave no size and no pixels; channels is not checked here.
void ExpectEmpty(const DecodedImage& image, const std::string& what) {
  EXPECT_EQ(image.width, 0) << what;
  EXPECT_EQ(image.height, 0) << what;
  EXPECT_TRUE(image.pixels.empty()) << what;
}

// Offset of the first start-of-frame marker's height field in a JPG.
size_t SofSizeOffset(const std::vector<uint8_t>& jpeg) {
  // The height sits five bytes past the 0xFF of a baseline (C0) or progressive (C2) frame marker,
  // after two marker, two length and one precision bytes. The i + 8 bound keeps height and width
  // inside the data. Any real hit is at least 5, so 0 can only mean no marker was found.
  for (size_t i = 0; i + 8 < jpeg.size(); ++i)
    if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) return i + 5;
  return 0;
}

// ---- BMP --------------------------------------------------------------------

TEST(BmpDecode, SwapsRedAndBlueAndKeepsTheFileRowOrder) {
  // bgr is the same picture in the order the file stores it; rgb is what the decoder must hand
  // back.
  const std::vector<uint8_t> rgb = PatternPixels(4, 3, 3);
  const std::vector<uint8_t> bgr = Swapped(rgb, 3);
  // Eight bytes put before the pixels, which the case with a colours-used count of 8 expects the
  // decoder to step over.
  std::vector<uint8_t> skipped = {9, 9, 9, 9, 9, 9, 9, 9};
  skipped.insert(skipped.end(), bgr.begin(), bgr.end());
  // 36 pixel bytes plus 8 trailing bytes make 44, the image size given in the last case.
  std::vector<uint8_t> padded = bgr;
  padded.insert(padded.end(), 8, 0xEE);
  struct Case {
    const char* what;
    BmpFields fields;
    std::vector<uint8_t> payload;
  };
  // Fields read width, height, bits, image size, colours used. Each row of 4 pixels is 12 bytes,
  // already a multiple of 4, so 3 rows give exactly 36 bytes.
  const Case cases[] = {
      {"image size given", {4, 3, 24, 36, 0}, bgr},
      {"image size 0: computed from the depth", {4, 3, 24, 0, 0}, bgr},
      {"colours-used bytes skipped", {4, 3, 24, 36, 8}, skipped},
      {"image size above the pixels: extra bytes ignored", {4, 3, 24, 44, 0}, padded},
  };
  for (const Case& c : cases) {
    DecodedImage image;
    ASSERT_EQ(DecodeExact(DecodeBmp, BmpFile(c.fields, c.payload), image), ImageError::None)
        << c.what;
    EXPECT_EQ(image.width, 4) << c.what;
    EXPECT_EQ(image.height, 3) << c.what;
    EXPECT_EQ(image.channels, 3) << c.what;
    // The pixels match rgb row for row, so the decoder swaps channels but does not flip the rows.
    EXPECT_EQ(image.pixels, rgb) << c.what;
  }
}

TEST(BmpDecode, RefusesHeadersThatDoNotFitTheData) {
  struct Case {
    const char* what;
    BmpFields fields;
    size_t payloadBytes;
    ImageError expected;
  };
  // A 4 x 2 picture at 24 bits needs 24 bytes. 65536 x 65536 x 3 does not fit in 32 bits.
  // Colours-used faults are reported as BmpPalette; every other fault here is BmpData.
  const Case cases[] = {
      {"pixel data one byte short", {4, 2, 24, 24, 0}, 23, ImageError::BmpData},
      {"image size below width x height x 3", {4, 2, 24, 12, 0}, 24, ImageError::BmpData},
      {"image size 0 and data short", {4, 2, 24, 0, 0}, 20, ImageError::BmpData},
      {"negative height (top-down rows)", {4, -2, 24, 24, 0}, 24, ImageError::BmpData},
      {"zero width", {0, 2, 24, 24, 0}, 24, ImageError::BmpData},
      {"32 bits per pixel", {4, 2, 32, 32, 0}, 32, ImageError::BmpData},
      {"8 bits per pixel", {4, 2, 8, 8, 0}, 24, ImageError::BmpData},
      {"width above the size cap", {kMaxImageSide + 1, 1, 24, 0, 0}, 24, ImageError::BmpData},
      {"size overflowing 32 bits", {65536, 65536, 24, 0, 0}, 24, ImageError::BmpData},
      {"huge image size field", {4, 2, 24, 0xFFFFFFFF, 0}, 24, ImageError::BmpData},
      {"colours used past the end", {4, 2, 24, 24, 25}, 24, ImageError::BmpPalette},
      {"colours used 0xFFFFFFFF", {4, 2, 24, 24, 0xFFFFFFFF}, 24, ImageError::BmpPalette},
  };
  for (const Case& c : cases) {
    DecodedImage image;
    image.width = 99;  // a refusal must not leave an earlier picture behind
    image.pixels.assign(10, 1);
    // The payload is filled with 0x40, so a refusal can only come from the header fields, never
    // from the pixel values.
    const std::vector<uint8_t> file = BmpFile(c.fields, std::vector<uint8_t>(c.payloadBytes, 0x40));
    EXPECT_EQ(DecodeExact(DecodeBmp, file, image), c.expected) << c.what;
    ExpectEmpty(image, c.what);
  }
  DecodedImage image;
  // Every length is below the 54 bytes of the BMP file and info headers, so each one must be
  // refused before any field is trusted.
  for (size_t length : {0, 1, 30, 53}) {
    EXPECT_EQ(DecodeExact(DecodeBmp, std::vector<uint8_t>(length, 0), image), ImageError::BmpData)
        << length;
  }
}

// ---- TGA --------------------------------------------------------------------

TEST(TgaDecode, ReadsTwentyFourAndThirtyTwoBitPicturesBottomRowFirst) {
  // The picture comes back exactly as given at both depths, so rows keep their stored order. At 32
  // bits the result has 4 channels, with alpha carried through.
  for (int channels : {3, 4}) {
    const std::vector<uint8_t> pixels = PatternPixels(5, 3, channels);
    DecodedImage image;
    ASSERT_EQ(DecodeExact(DecodeTga, Tga(5, 3, channels, pixels), image), ImageError::None)
        << channels;
    EXPECT_EQ(image.width, 5);
    EXPECT_EQ(image.height, 3);
    EXPECT_EQ(image.channels, channels);
    EXPECT_EQ(image.pixels, pixels) << channels << " channels (alpha kept for 32 bits)";
  }
}

// idLength 4 puts the four name bytes between the header and the pixels; the decoder must skip
// exactly that many.
TEST(TgaDecode, SkipsTheImageIdAndIgnoresTheDescriptor) {
  const std::vector<uint8_t> pixels = PatternPixels(2, 2, 3);
  std::vector<uint8_t> payload = {'n', 'a', 'm', 'e'};
  const std::vector<uint8_t> stored = Swapped(pixels, 3);
  payload.insert(payload.end(), stored.begin(), stored.end());
  TgaFields fields;
  fields.idLength = 4;
  fields.width = fields.height = 2;
  fields.descriptor = 0x20;  // "top row first": the game takes rows as stored regardless
  DecodedImage image;
  ASSERT_EQ(DecodeExact(DecodeTga, TgaFile(fields, payload), image), ImageError::None);
  EXPECT_EQ(image.pixels, pixels);
}

// Fields read ID length, colour-map type, image type, width, height, bits per pixel, descriptor.
// Image type 2 is uncompressed true colour, 10 run-length true colour and 1 colour-mapped. Only a
// 24- or 32-bit type-2 file with no colour map and enough data is accepted.
TEST(TgaDecode, RefusesWhatTheLoaderCannotUse) {
  struct Case {
    const char* what;
    TgaFields fields;
    size_t payloadBytes;
    ImageError expected;
  };
  // The checks run image type, colour map, depth: a run-length encoded file
  // with a colour map is reported as compressed.
  const Case cases[] = {
      {"run-length encoded with a colour map",
       {0, 1, 10, 4, 2, 24, 0},
       24,
       ImageError::TgaCompressed},
      {"run-length encoded true colour", {0, 0, 10, 4, 2, 24, 0}, 24, ImageError::TgaCompressed},
      {"colour-mapped image type", {0, 1, 1, 4, 2, 8, 0}, 8, ImageError::TgaCompressed},
      {"true colour with a colour map", {0, 1, 2, 4, 2, 24, 0}, 24, ImageError::TgaColorMapped},
      {"16 bits per pixel", {0, 0, 2, 4, 2, 16, 0}, 16, ImageError::TgaDepth},
      {"8 bits per pixel", {0, 0, 2, 4, 2, 8, 0}, 8, ImageError::TgaDepth},
      {"48 bits per pixel", {0, 0, 2, 4, 2, 48, 0}, 48, ImageError::TgaDepth},
      {"pixel data one byte short", {0, 0, 2, 4, 2, 24, 0}, 23, ImageError::TgaData},
      {"image ID past the end", {200, 0, 2, 4, 2, 24, 0}, 24, ImageError::TgaData},
      {"zero width", {0, 0, 2, 0, 2, 24, 0}, 24, ImageError::TgaData},
      {"65535 x 65535 x 32 bits, 100 bytes of data",
       {0, 0, 2, 65535, 65535, 32, 0},
       100,
       ImageError::TgaData},
      {"height above the size cap",
       {0, 0, 2, 1, kMaxImageSide + 1, 24, 0},
       30000,
       ImageError::TgaData},
  };
  for (const Case& c : cases) {
    DecodedImage image;
    EXPECT_EQ(
        DecodeExact(DecodeTga, TgaFile(c.fields, std::vector<uint8_t>(c.payloadBytes, 7)), image),
        c.expected)
        << c.what;
    ExpectEmpty(image, c.what);
  }
  DecodedImage image;
  // 17 bytes is one short of the 18-byte TGA header.
  EXPECT_EQ(DecodeExact(DecodeTga, std::vector<uint8_t>(17, 0), image), ImageError::TgaData)
      << "short header";
}

// ---- JPG --------------------------------------------------------------------

TEST(JpegDecode, GivesOpaqueRgbaWithTheBottomRowFirst) {
  // Top half red, bottom half blue, in 8-pixel blocks so the colours survive
  // compression almost exactly.
  std::vector<uint8_t> top(16 * 8 * 3), bottom(16 * 8 * 3);
  // Only the red byte of the top half and the blue byte of the bottom half are set; every other
  // byte stays 0 from the vector's construction.
  for (size_t i = 0; i < top.size(); i += 3) {
    top[i] = 230;
    bottom[i + 2] = 220;
  }
  std::vector<uint8_t> pixels = top;
  pixels.insert(pixels.end(), bottom.begin(), bottom.end());
  // Both the baseline and the progressive encoding must give the same result.
  for (bool progressive : {false, true}) {
    DecodedImage image;
    ASSERT_EQ(DecodeExact(DecodeJpeg, JpegFile(16, 16, 3, pixels, 100, progressive), image),
              ImageError::None);
    ASSERT_EQ(image.width, 16);
    ASSERT_EQ(image.height, 16);
    ASSERT_EQ(image.channels, 4);
    // A row is 16 pixels x 4 bytes = 64 bytes, so the last of the 16 rows starts at 15 x 64 = 960.
    // A tolerance of 4 allows for JPEG loss.
    const uint8_t* firstRow = &image.pixels[0];
    const uint8_t* lastRow = &image.pixels[15 * 16 * 4];
    EXPECT_NEAR(firstRow[2], 220, 4) << "row 0 is the picture's bottom (blue)";
    EXPECT_NEAR(firstRow[0], 0, 4);
    EXPECT_NEAR(lastRow[0], 230, 4) << "the last row is the picture's top (red)";
    EXPECT_NEAR(lastRow[2], 0, 4);
    // Every fourth byte, starting at 3, is alpha; a JPG has none, so the decoder must set each one
    // to 255.
    for (size_t i = 3; i < image.pixels.size(); i += 4) ASSERT_EQ(image.pixels[i], 255);
  }
}

// The single grey channel must be copied into R, G and B equally. It still comes back as 4
// channels.
TEST(JpegDecode, ConvertsGreyToRgb) {
  const std::vector<uint8_t> grey(8 * 8, 140);
  DecodedImage image;
  ASSERT_EQ(DecodeExact(DecodeJpeg, JpegFile(8, 8, 1, grey), image), ImageError::None);
  EXPECT_EQ(image.channels, 4);
  EXPECT_NEAR(image.pixels[0], 140, 2);
  EXPECT_EQ(image.pixels[0], image.pixels[1]);
  EXPECT_EQ(image.pixels[1], image.pixels[2]);
}

TEST(JpegDecode, RefusesDamagedFilesInsteadOfPaddingThem) {
  // The picture is 64 x 64 at quality 95, so there is enough picture data after the tables for the
  // 4/5 cut to land inside it.
  const std::vector<uint8_t> good = JpegFile(64, 64, 3, PatternPixels(64, 64, 3), 95);
  // The tables take the first few hundred bytes; the picture data follows.
  std::vector<uint8_t> cutInTables(good.begin(), good.begin() + 300);
  std::vector<uint8_t> cutInData(good.begin(), good.begin() + long(good.size() * 4 / 5));
  std::vector<uint8_t> oversized = good;
  const size_t sof = SofSizeOffset(oversized);
  ASSERT_NE(sof, 0u);
  // 0x23 x 256 + 0x28 = 8960 + 40 = 9000, big-endian as JPG stores it.
  oversized[sof] = 0x23;  // height 9000
  oversized[sof + 1] = 0x28;
  std::vector<uint8_t> noImage(good.begin(), good.begin() + 2);  // just the start marker
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {"empty", {}},
      {"not a JPG", {'B', 'M', 1, 2, 3, 4, 5, 6}},
      {"cut in the tables", cutInTables},
      {"cut in the picture data", cutInData},
      {"height above the size cap", oversized},
      {"start marker only", noImage},
  };
  for (const Case& c : cases) {
    DecodedImage image;
    EXPECT_EQ(DecodeExact(DecodeJpeg, c.bytes, image), ImageError::JpegDecode) << c.what;
    ExpectEmpty(image, c.what);
  }
}

// The mask's red byte becomes the picture's alpha. Its green, blue and alpha are ignored, as the
// second pixel shows, where red 0 gives alpha 0 despite mask alpha 255.
TEST(JpegMask, TakesAlphaFromTheMasksRedChannel) {
  DecodedImage picture, mask;
  picture.width = mask.width = 2;
  picture.height = mask.height = 1;
  picture.channels = mask.channels = 4;
  picture.pixels = {10, 20, 30, 255, 40, 50, 60, 255};
  mask.pixels = {200, 1, 2, 255, 0, 3, 4, 255};
  ASSERT_EQ(MergeJpegMask(picture, mask), ImageError::None);
  EXPECT_EQ(picture.pixels, (std::vector<uint8_t>{10, 20, 30, 200, 40, 50, 60, 0}));

  // The mask is 3 pixels wide against the picture's 2. The mismatch must return MaskSize and leave
  // the picture's bytes unchanged.
  DecodedImage wider = mask;
  wider.width = 3;
  wider.pixels.resize(12, 0);
  const std::vector<uint8_t> before = picture.pixels;
  EXPECT_EQ(MergeJpegMask(picture, wider), ImageError::MaskSize);
  EXPECT_EQ(picture.pixels, before);
}

// Random bytes, cut-off files and files with a few bytes changed: every
// decoder either refuses them or gives a picture whose buffer matches its
// size. Run under a sanitizer this also proves no read leaves the data.
TEST(ImageDecoders, SurviveGarbageAndDamagedFiles) {
  struct Kind {
    const char* name;
    Decoder decode;
    std::vector<uint8_t> sample;
  };
  const Kind kinds[] = {
      {"BMP", DecodeBmp, Bmp24(8, 4, PatternPixels(8, 4, 3))},
      {"TGA", DecodeTga, Tga(6, 5, 4, PatternPixels(6, 5, 4))},
      {"JPG", DecodeJpeg, JpegFile(16, 8, 3, PatternPixels(16, 8, 3), 90)},
  };
  // A fixed seed makes every round repeatable, so the round number in a failure message reproduces
  // it.
  std::mt19937 rng(2007);
  for (const Kind& kind : kinds) {
    int accepted = 0;
    for (int round = 0; round < 400; ++round) {
      std::vector<uint8_t> bytes;
      // Round modulo 4 picks the input. Case 0 is up to 199 random bytes. Case 1 is a prefix
      // strictly shorter than the sample, possibly empty. Cases 2 and 3 alter 1 to 4 bytes of the
      // sample. Per decoder that gives 100, 100 and 200 rounds.
      if (round % 4 == 0) {
        bytes.resize(rng() % 200);
        for (uint8_t& b : bytes) b = uint8_t(rng());
      } else if (round % 4 == 1) {
        bytes.assign(kind.sample.begin(), kind.sample.begin() + long(rng() % kind.sample.size()));
      } else {
        bytes = kind.sample;
        for (int changes = 1 + int(rng() % 4); changes > 0; --changes)
          bytes[rng() % bytes.size()] = uint8_t(rng());
      }
      DecodedImage image;
      if (DecodeExact(kind.decode, bytes, image) == ImageError::None) {
        ++accepted;
        ASSERT_GT(image.width, 0) << kind.name << " round " << round;
        ASSERT_GT(image.height, 0);
        // Width x height x channels is computed in size_t, so a huge accepted size cannot wrap
        // before it is compared.
        ASSERT_EQ(image.pixels.size(),
                  size_t(image.width) * size_t(image.height) * size_t(image.channels))
            << kind.name << " round " << round;
      } else {
        ExpectEmpty(image, kind.name);
      }
    }
    // Changed pixel bytes still make a picture: the loop did reach the
    // decoders' success path, not only their first check.
    EXPECT_GT(accepted, 0) << kind.name;
  }
}

// ---- Loaders: files, message boxes, dispatch ---------------------------------

using LoadImage = bool (*)(std::string_view, DecodedImage&);

// Files are written under lower-case paths with forward slashes. The name the loader gets uses
// backslashes and any letter case, so each case also tests the name-to-file lookup.
struct LoaderCase {
  const char* what;
  LoadImage load;
  const char* name;                                                 // the name the caller gives
  std::vector<std::pair<std::string, std::vector<uint8_t>>> files;  // real path, bytes
  const char* box;  // "caption: text", or nullptr for success
};

TEST(TextureLoaders, ShowTheLoadersMessageForEveryFailure) {
  const std::vector<uint8_t> bmp = Bmp24(4, 2, PatternPixels(4, 2, 3));
  const std::vector<uint8_t> jpg = FlatJpeg(16, 16, 90, 90, 90);
  const std::vector<uint8_t> smallJpg = FlatJpeg(8, 8, 255, 255, 255);
  const std::vector<uint8_t> tga = Tga(4, 2, 3, PatternPixels(4, 2, 3));
  // Only the field under test is set; the others keep BmpFields' defaults. coloursUsed 1000 with a
  // 24-byte payload reaches past the end, while imageSize 24 against 10 bytes leaves the pixel
  // data short.
  BmpFields paletteFault;
  paletteFault.coloursUsed = 1000;
  BmpFields shortData;
  shortData.imageSize = 24;
  // The file is run-length encoded and also has a colour map. The image type is checked first, so
  // this one is expected to say compressed.
  TgaFields rle;
  rle.imageType = 10;
  rle.colourMapType = 1;
  TgaFields mapped;
  mapped.colourMapType = 1;
  TgaFields sixteen;
  sixteen.bitsPerPixel = 16;
  // Nine bytes that are no JPG, used both as a picture and as a damaged mask.
  const std::vector<uint8_t> garbage = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  // Each box string must match exactly, including the double blank in the TGA not-found text. The
  // masked loader looks for the mask under the picture's name with _m added.
  const std::vector<LoaderCase> cases = {
      {"BMP missing", LoadBmpImage, "tex\\none.bmp", {}, "BMP Unit: Error opening tex\\none.bmp"},
      {"BMP palette",
       LoadBmpImage,
       "tex\\a.bmp",
       {{"tex/a.bmp", BmpFile(paletteFault, std::vector<uint8_t>(24))}},
       "BMP Unit: Error reading palette"},
      {"BMP data",
       LoadBmpImage,
       "tex\\a.bmp",
       {{"tex/a.bmp", BmpFile(shortData, std::vector<uint8_t>(10))}},
       "BMP Unit: Error reading bitmap data"},
      {"JPG missing",
       LoadJpegImage,
       "tex\\none.jpg",
       {},
       "JPG Unit: Couldn't load JPG - \"tex\\none.jpg\""},
      {"JPG garbage",
       LoadJpegImage,
       "tex\\a.jpg",
       {{"tex/a.jpg", garbage}},
       "JPG Unit: Couldn't load JPG - \"tex\\a.jpg\""},
      {"masked: picture missing",
       LoadJpegMaskedImage,
       "tex\\ukol.jpg",
       {{"tex/ukol_m.jpg", jpg}},
       "JPG Unit: Couldn't load JPG - \"tex\\ukol.jpg\""},
      {"masked: mask missing",
       LoadJpegMaskedImage,
       "tex\\ukol.jpg",
       {{"tex/ukol.jpg", jpg}},
       "JPG Unit: Couldn't load JPG mask to \"tex\\ukol.jpg\""},
      {"masked: mask damaged",
       LoadJpegMaskedImage,
       "tex\\ukol.jpg",
       {{"tex/ukol.jpg", jpg}, {"tex/ukol_m.jpg", garbage}},
       "JPG Unit: Couldn't load JPG mask to \"tex\\ukol.jpg\""},
      {"masked: mask of another size",
       LoadJpegMaskedImage,
       "tex\\ukol.jpg",
       {{"tex/ukol.jpg", jpg}, {"tex/ukol_m.jpg", smallJpg}},
       "JPG Unit: Couldn't load JPG mask to \"tex\\ukol.jpg\""},
      {"TGA missing",
       LoadTgaImage,
       "tex\\none.tga",
       {},
       "TGA Texture: File not found  - tex\\none.tga"},
      {"TGA compressed",
       LoadTgaImage,
       "tex\\a.tga",
       {{"tex/a.tga", TgaFile(rle, std::vector<uint8_t>(24))}},
       "TGA File Error: Couldn't load \"tex\\a.tga\". Compressed TGA files not supported."},
      {"TGA colour-mapped",
       LoadTgaImage,
       "tex\\a.tga",
       {{"tex/a.tga", TgaFile(mapped, std::vector<uint8_t>(24))}},
       "TGA File Error: Couldn't load \"tex\\a.tga\". Colormapped TGA files not supported."},
      {"TGA 16 bits",
       LoadTgaImage,
       "tex\\a.tga",
       {{"tex/a.tga", TgaFile(sixteen, std::vector<uint8_t>(16))}},
       "TGA File Error: Couldn't load \"tex\\a.tga\". Only 24 bit TGA files supported."},
      {"TGA short",
       LoadTgaImage,
       "tex\\a.tga",
       {{"tex/a.tga", TgaFile(TgaFields{}, std::vector<uint8_t>(23))}},
       "TGA File Error: Couldn't read file \"tex\\a.tga\"."},
      // Well-formed files under other letter cases load without a box.
      {"BMP good", LoadBmpImage, "TEX\\A.BMP", {{"tex/a.bmp", bmp}}, nullptr},
      {"JPG good", LoadJpegImage, "Tex\\A.Jpg", {{"tex/a.jpg", jpg}}, nullptr},
      {"masked good",
       LoadJpegMaskedImage,
       "TEX\\UKOL.JPG",
       {{"tex/ukol.jpg", jpg}, {"tex/Ukol_M.jpg", jpg}},
       nullptr},
      {"TGA good", LoadTgaImage, "tex\\A.tga", {{"tex/a.tga", tga}}, nullptr},
  };
  // A fresh game folder and a cleared log for each case keep files and boxes from one case out of
  // the next.
  for (const LoaderCase& c : cases) {
    TempGameFolder game;
    for (const auto& [path, bytes] : c.files) game.Write(path, bytes);
    ClearMessageBoxLog();
    DecodedImage image;
    const bool loaded = c.load(c.name, image);
    if (c.box) {
      EXPECT_FALSE(loaded) << c.what;
      // Comparing with a one-element vector checks both the text and that exactly one box was
      // shown.
      EXPECT_EQ(MessageBoxLog(), std::vector<std::string>{c.box}) << c.what;
      ExpectEmpty(image, c.what);
    } else {
      EXPECT_TRUE(loaded) << c.what;
      EXPECT_TRUE(MessageBoxLog().empty()) << c.what;
      EXPECT_GT(image.width, 0) << c.what;
    }
  }
}

// FlatJpeg's last three arguments are written as red, green and blue. Blue 240 must stay at byte
// 2, and the mask's 128 must arrive as alpha at byte 3. A tolerance of 3 allows for JPEG loss.
TEST(TextureLoaders, MaskedPictureTakesItsAlphaFromTheMaskFile) {
  TempGameFolder game;
  game.Write("tex/other/halv.jpg", FlatJpeg(8, 8, 20, 60, 240));
  game.Write("tex/other/halv_m.jpg", FlatJpeg(8, 8, 128, 128, 128));
  DecodedImage image;
  ASSERT_TRUE(LoadJpegMaskedImage("tex\\other\\halv.jpg", image));
  EXPECT_EQ(image.channels, 4);
  EXPECT_NEAR(image.pixels[2], 240, 3);
  EXPECT_NEAR(image.pixels[3], 128, 3);
}

// In these cases everything from the first dot on is replaced by _m.jpg, so ico_1.tmp.jpg loses
// its .tmp.
TEST(TextureLoaders, MaskNameIsCutAtTheFirstDot) {
  EXPECT_EQ(JpegMaskName("tex\\ukol.jpg"), "tex\\ukol_m.jpg");
  EXPECT_EQ(JpegMaskName("tex\\other\\halv.jpg"), "tex\\other\\halv_m.jpg");
  EXPECT_EQ(JpegMaskName("tex\\ico_1.tmp.jpg"), "tex\\ico_1_m.jpg");
}

// The dispatch shows itself through the failure box of the loader it picks
// (no file exists, so no OpenGL call is reached); the handle never changes.
TEST(TextureLoaders, ReadTextureDispatchesOnTheEndingWithoutRegardToCase) {
  // The folder is left empty, so each picked loader fails at opening and shows its box.
  TempGameFolder game;
  struct Case {
    const char* name;
    const char* box;  // nullptr: no loader, no box
  };
  // Only a dot followed by bmp, jpg or tga in any case is dispatched. jpeg, an ending without a
  // dot, a bare "bmp", ".bm" and the empty name reach no loader.
  const Case cases[] = {
      {"tex\\a.bmp", "BMP Unit: Error opening tex\\a.bmp"},
      {"tex\\a.Bmp", "BMP Unit: Error opening tex\\a.Bmp"},
      {"tex\\a.BMP", "BMP Unit: Error opening tex\\a.BMP"},
      {"tex\\a.JpG", "JPG Unit: Couldn't load JPG - \"tex\\a.JpG\""},
      {"tex\\a.tGa", "TGA Texture: File not found  - tex\\a.tGa"},
      {"tex\\a.jpeg", nullptr},
      {"tex\\abmp", nullptr},
      {"tex\\a", nullptr},
      {"bmp", nullptr},
      {".bm", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    ClearMessageBoxLog();
    // 77 marks the handle; a failed load must leave it untouched. 0x2601 equals OpenGL's
    // GL_LINEAR.
    uint32_t handle = 77;
    ReadTexture(c.name, handle, 0x2601, 0x2601);
    EXPECT_EQ(handle, 77u) << c.name;
    if (c.box)
      EXPECT_EQ(MessageBoxLog(), std::vector<std::string>{c.box}) << c.name;
    else
      EXPECT_TRUE(MessageBoxLog().empty()) << c.name;
  }
}

}  // namespace
