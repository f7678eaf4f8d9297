// Image writers of the content generator: the three texture formats the game
// reads, written the way its loaders expect them.
//
// - BMP: 24-bit, bottom row first, no palette, width × 3 a multiple of 4 (the
//   game's loader removes no row padding, so other widths are refused here).
// - JPG: baseline, quality 96, full-resolution colour (no chroma
//   subsampling). A masked JPG also gets "<name before the first dot>_m.jpg",
//   the same size, holding the alpha as grey (the loader reads its red).
// - TGA: type 2, no colour map, no image ID, 24 or 32 bits, bottom row first.
//
// Paths are game paths, written through the game's own file layer.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "tools/gen/noise.h"

// An RGBA picture, 8 bits per channel, top row first (as one looks at it).
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  Picture() = default;
  Picture(int w, int h) : width(w), height(h), rgba(size_t(w) * size_t(h) * 4, 0) {}
  uint8_t* At(int x, int y) { return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
  const uint8_t* At(int x, int y) const {
    return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
  }
  // Colour components and alpha 0..1, clamped.
  void Set(int x, int y, Colour c, float alpha = 1);
};

inline constexpr int kJpegQuality = 96;

// The file bytes; empty when the picture cannot be written in that format.
std::vector<uint8_t> EncodeBmp(const Picture& picture);
std::vector<uint8_t> EncodeTga(const Picture& picture, bool withAlpha);
// `alphaAsGrey` writes the alpha channel as a grey picture (the mask).
std::vector<uint8_t> EncodeJpeg(const Picture& picture, bool alphaAsGrey = false,
                                int quality = kJpegQuality);

// Each prints what went wrong and returns false on failure.
bool WriteBmp(std::string_view gamePath, const Picture& picture);
bool WriteTga(std::string_view gamePath, const Picture& picture, bool withAlpha);
bool WriteJpeg(std::string_view gamePath, const Picture& picture);
// The picture's colours to gamePath and its alpha to the mask beside it.
bool WriteJpegWithMask(std::string_view gamePath, const Picture& picture);
