#include "assets/image_decode.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

// jpeglib.h needs FILE and size_t declared before it.
// clang-format off
#include <jerror.h>
#include <jpeglib.h>
// clang-format on

namespace {

constexpr size_t kBmpHeaderSize = 14 + 40;
constexpr size_t kTgaHeaderSize = 18;

uint16_t ReadLe16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t ReadLe32(const uint8_t* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

bool SideInRange(int64_t side) { return side > 0 && side <= kMaxImageSide; }

void ClearImage(DecodedImage& image) {
  image.width = image.height = image.channels = 0;
  image.pixels.clear();
}

// Copies `count` pixels of `channels` bytes, swapping the first and third byte
// of each (B, G, R[, A] in the file, R, G, B[, A] for OpenGL).
void CopySwappingRedBlue(const uint8_t* from, size_t count, int channels, uint8_t* to) {
  for (size_t i = 0; i < count; ++i, from += channels, to += channels) {
    to[0] = from[2];
    to[1] = from[1];
    to[2] = from[0];
    if (channels == 4) to[3] = from[3];
  }
}

// ---- JPG through libjpeg ----------------------------------------------------

// libjpeg reports errors through error_exit, which must not return; we jump
// back to DecodeJpeg instead of letting the library end the program. Warnings
// (corrupt or missing entropy data, which the library would paper over with
// grey or zero blocks) end the decoding the same way: a damaged file is a
// failed load, not a half-grey texture.
struct JpegErrorManager {
  jpeg_error_mgr base;
  jmp_buf jump;
};

[[noreturn]] void JpegErrorExit(j_common_ptr info) {
  longjmp(reinterpret_cast<JpegErrorManager*>(info->err)->jump, 1);
}

void JpegEmitMessage(j_common_ptr info, int level) {
  if (level < 0) JpegErrorExit(info);
  // Trace messages (level >= 0) are dropped.
}

void JpegOutputMessage(j_common_ptr) {}

// The part of DecodeJpeg between setjmp and the end of decoding. It holds no
// objects with destructors, so a jump out of libjpeg skips nothing; `image`
// belongs to the caller. The rows are appended top row first.
bool DecodeJpegRows(jpeg_decompress_struct& info, JpegErrorManager& errors, const uint8_t* data,
                    size_t size, DecodedImage& image) {
  if (setjmp(errors.jump)) return false;
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) return false;
  if (!SideInRange(info.image_width) || !SideInRange(info.image_height)) return false;
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  if (info.output_components != 3 || info.output_width != info.image_width ||
      info.output_height != info.image_height)
    return false;
  const size_t width = info.output_width;
  const size_t height = info.output_height;
  // Reserved, not filled: memory is touched only as rows actually decode, so
  // a short file with a large header costs little before it is refused.
  image.pixels.reserve(width * height * 4);
  JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                             JDIMENSION(width * 3), 1);
  while (info.output_scanline < info.output_height) {
    if (jpeg_read_scanlines(&info, row, 1) != 1) return false;
    const uint8_t* rgb = row[0];
    for (size_t x = 0; x < width; ++x, rgb += 3) {
      image.pixels.push_back(rgb[0]);
      image.pixels.push_back(rgb[1]);
      image.pixels.push_back(rgb[2]);
      image.pixels.push_back(255);
    }
  }
  jpeg_finish_decompress(&info);
  image.width = int(width);
  image.height = int(height);
  image.channels = 4;
  return true;
}

// Reverses the row order in place (top row first <-> bottom row first).
void FlipRows(DecodedImage& image) {
  const size_t rowBytes = size_t(image.width) * size_t(image.channels);
  std::vector<uint8_t> spare(rowBytes);
  for (int top = 0, bottom = image.height - 1; top < bottom; ++top, --bottom) {
    uint8_t* a = &image.pixels[size_t(top) * rowBytes];
    uint8_t* b = &image.pixels[size_t(bottom) * rowBytes];
    memcpy(spare.data(), a, rowBytes);
    memcpy(a, b, rowBytes);
    memcpy(b, spare.data(), rowBytes);
  }
}

}  // namespace

ImageError DecodeBmp(const uint8_t* data, size_t size, DecodedImage& image) {
  ClearImage(image);
  if (!data || size < kBmpHeaderSize) return ImageError::BmpData;
  const int64_t width = int32_t(ReadLe32(data + 18));
  const int64_t height = int32_t(ReadLe32(data + 22));
  const uint16_t bitsPerPixel = ReadLe16(data + 28);
  const uint32_t imageSizeField = ReadLe32(data + 34);
  const uint32_t coloursUsed = ReadLe32(data + 46);

  // The colours-used field counts bytes to skip after the header.
  size_t remaining = size - kBmpHeaderSize;
  if (coloursUsed > remaining) return ImageError::BmpPalette;
  remaining -= coloursUsed;

  // Only bottom-up 24-bit pictures: a negative height (top-down rows) or any
  // other depth would need a different reading than the plain triplets below.
  if (bitsPerPixel != 24 || !SideInRange(width) || !SideInRange(height)) return ImageError::BmpData;
  const uint64_t needed = uint64_t(width) * uint64_t(height) * 3;
  const uint64_t dataSize = imageSizeField != 0 ? imageSizeField : needed;
  if (dataSize < needed || dataSize > remaining) return ImageError::BmpData;

  image.width = int(width);
  image.height = int(height);
  image.channels = 3;
  image.pixels.resize(needed);
  CopySwappingRedBlue(data + kBmpHeaderSize + coloursUsed, size_t(width) * size_t(height), 3,
                      image.pixels.data());
  return ImageError::None;
}

ImageError DecodeTga(const uint8_t* data, size_t size, DecodedImage& image) {
  ClearImage(image);
  if (!data || size < kTgaHeaderSize) return ImageError::TgaData;
  const uint8_t idLength = data[0];
  const uint8_t colourMapType = data[1];
  const uint8_t imageType = data[2];
  const int64_t width = ReadLe16(data + 12);
  const int64_t height = ReadLe16(data + 14);
  const uint8_t bitsPerPixel = data[16];

  if (imageType != 2) return ImageError::TgaCompressed;
  if (colourMapType != 0) return ImageError::TgaColorMapped;
  if (bitsPerPixel != 24 && bitsPerPixel != 32) return ImageError::TgaDepth;
  if (!SideInRange(width) || !SideInRange(height)) return ImageError::TgaData;

  const int channels = bitsPerPixel / 8;
  const uint64_t pixelBytes = uint64_t(width) * uint64_t(height) * uint64_t(channels);
  const uint64_t start = kTgaHeaderSize + idLength;
  if (start > size || pixelBytes > size - start) return ImageError::TgaData;

  image.width = int(width);
  image.height = int(height);
  image.channels = channels;
  image.pixels.resize(pixelBytes);
  CopySwappingRedBlue(data + start, size_t(width) * size_t(height), channels, image.pixels.data());
  return ImageError::None;
}

ImageError DecodeJpeg(const uint8_t* data, size_t size, DecodedImage& image) {
  ClearImage(image);
  if (!data || size == 0) return ImageError::JpegDecode;
  jpeg_decompress_struct info;
  JpegErrorManager errors;
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = JpegErrorExit;
  errors.base.emit_message = JpegEmitMessage;
  errors.base.output_message = JpegOutputMessage;
  jpeg_create_decompress(&info);
  const bool ok = DecodeJpegRows(info, errors, data, size, image);
  jpeg_destroy_decompress(&info);
  if (!ok) {
    ClearImage(image);
    image.pixels.shrink_to_fit();
    return ImageError::JpegDecode;
  }
  FlipRows(image);
  return ImageError::None;
}

ImageError MergeJpegMask(DecodedImage& picture, const DecodedImage& mask) {
  if (picture.width != mask.width || picture.height != mask.height || picture.channels != 4 ||
      mask.channels != 4)
    return ImageError::MaskSize;
  const size_t count = size_t(picture.width) * size_t(picture.height);
  if (picture.pixels.size() < count * 4 || mask.pixels.size() < count * 4)
    return ImageError::MaskSize;
  for (size_t i = 0; i < count; ++i) picture.pixels[i * 4 + 3] = mask.pixels[i * 4];
  return ImageError::None;
}
