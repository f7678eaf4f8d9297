// Image decoders for the texture loaders: bytes in, pixels out.
//
// Each decoder takes a whole file's bytes and either fills a DecodedImage or
// returns the error that the texture loader turns into its message box. They
// touch neither files nor OpenGL, so tests and the data checker can run them
// on any bytes. Every header field is checked against the data before it is
// trusted; sizes are computed in 64 bits and capped at kMaxImageSide, so a
// hostile header can neither read outside the buffer nor ask for gigabytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The largest width or height any decoder accepts.
inline constexpr int kMaxImageSide = 8192;

// Pixels ready for OpenGL: tightly packed, bottom row of the picture first,
// R, G, B (channels 3) or R, G, B, A (channels 4) per pixel.
struct DecodedImage {
  int width = 0;
  int height = 0;
  int channels = 0;
  std::vector<uint8_t> pixels;
};

// One value per message the texture loaders can show.
enum class ImageError : uint8_t {
  None,
  BmpPalette,      // the colours-used skip runs past the end of the file
  BmpData,         // header or pixel data missing, or a layout the game cannot use
  JpegDecode,      // not a JPG the decoder can read, or cut short
  MaskSize,        // the mask JPG's size differs from the picture's
  TgaCompressed,   // image type other than 2
  TgaColorMapped,  // colour-map type other than 0
  TgaDepth,        // not 24 or 32 bits per pixel
  TgaData,         // header or pixel data missing, or no pixels at all
};

// 24-bit BMP as the game writes it: 14-byte file header, 40-byte info header,
// "colours used" bytes skipped, then width × height B, G, R triplets with the
// bottom row first and no row padding removed. The pixel-data offset of the
// file header is not used. Refused (BmpData): a short header, a width or
// height that is not positive or above the cap, a depth other than 24 bits,
// an image-size field smaller than width × height × 3, pixel data shorter
// than that field. Refused (BmpPalette): a colours-used skip beyond the file.
// Gives 3 channels.
ImageError DecodeBmp(const uint8_t* data, size_t size, DecodedImage& image);

// Uncompressed true-colour TGA (image type 2, no colour map, 24 or 32 bits),
// rows taken bottom row first whatever the descriptor says. The checks run in
// the order image type, colour-map type, depth; a short header counts as
// short data. Gives 3 channels for 24 bits and 4 (alpha kept) for 32 bits.
ImageError DecodeTga(const uint8_t* data, size_t size, DecodedImage& image);

// Baseline or progressive JPG in any colour space the decoder converts to RGB
// (greyscale included). A file cut short is refused rather than padded with
// grey. Gives 4 channels with alpha 255.
ImageError DecodeJpeg(const uint8_t* data, size_t size, DecodedImage& image);

// Takes the alpha of every pixel of `picture` (4 channels) from the red
// component of the same pixel of `mask` (4 channels, as DecodeJpeg gives it).
// MaskSize when the two differ in width or height; the picture is then left
// as it was.
ImageError MergeJpegMask(DecodedImage& picture, const DecodedImage& mask);
