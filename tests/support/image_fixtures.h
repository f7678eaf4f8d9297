// Image files for texture tests, built field by field so a test can write a
// well-formed file or one with exactly the header fault it is about.
#pragma once

#include <cstdint>
#include <vector>

// A pixel pattern in which every byte differs from its neighbours, so a
// flipped row order or a swapped channel shows in a comparison.
std::vector<uint8_t> PatternPixels(int width, int height, int channels);

// BMP: the 14-byte file header and the 40-byte info header with these
// fields, followed by `afterHeader` as it is (skipped colour bytes and pixel
// data, in file order).
struct BmpFields {
  int32_t width = 4;
  int32_t height = 2;
  uint16_t bitsPerPixel = 24;
  uint32_t imageSize = 0;
  uint32_t coloursUsed = 0;
};
std::vector<uint8_t> BmpFile(const BmpFields& fields, const std::vector<uint8_t>& afterHeader);
// A well-formed 24-bit BMP holding `rgb` (bottom row first, as OpenGL
// takes it); the file stores B, G, R.
std::vector<uint8_t> Bmp24(int width, int height, const std::vector<uint8_t>& rgb);

// TGA: the 18-byte header with these fields, then `afterHeader` as it is
// (image ID field and pixel data).
struct TgaFields {
  uint8_t idLength = 0;
  uint8_t colourMapType = 0;
  uint8_t imageType = 2;
  uint16_t width = 4;
  uint16_t height = 2;
  uint8_t bitsPerPixel = 24;
  uint8_t descriptor = 0;
};
std::vector<uint8_t> TgaFile(const TgaFields& fields, const std::vector<uint8_t>& afterHeader);
// A well-formed uncompressed TGA of 3 or 4 channels holding `pixels`
// (R, G, B[, A], bottom row first); the file stores B, G, R[, A].
std::vector<uint8_t> Tga(int width, int height, int channels, const std::vector<uint8_t>& pixels);

// A JPG made by libjpeg from `pixels` (top row first; 3 channels RGB or 1
// channel grey), without chroma subsampling.
std::vector<uint8_t> JpegFile(int width, int height, int channels,
                              const std::vector<uint8_t>& pixels, int quality = 100,
                              bool progressive = false);
// A JPG of flat colour: every pixel `r`, `g`, `b`.
std::vector<uint8_t> FlatJpeg(int width, int height, uint8_t r, uint8_t g, uint8_t b);
