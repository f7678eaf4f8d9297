/*
 * Encodes RGBA pictures as 24-bit BMP, 24- or 32-bit TGA and JPEG, and writes them into the game
 * folder through WriteFileAtomic. Each encoder returns an empty vector for a picture it cannot
 * take, and WriteBytes turns that into a message naming the format. WriteJpegWithMask writes the
 * colour picture, then its alpha as a grey JPEG under JpegMaskName's name.
 */
#include "tools/gen/image_write.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <string>

// jpeglib.h needs FILE and size_t declared before it.
// clang-format off
#include <jpeglib.h>
// clang-format on

#include "assets/byte_order.h"
#include "assets/textures.h"
#include "platform/files.h"

namespace {

// Dimensions must be positive, fit TGA's two-byte fields, and match four rgba bytes per pixel; for
// example, 256 × 256 needs 262144 bytes.
bool Usable(const Picture& picture) {
  return picture.width > 0 && picture.height > 0 && picture.width <= 65535 &&
         picture.height <= 65535 &&
         picture.rgba.size() == size_t(picture.width) * size_t(picture.height) * 4;
}

bool WriteBytes(std::string_view gamePath, const std::vector<uint8_t>& bytes, const char* kind) {
  if (bytes.empty()) {
    fprintf(stderr, "halvora_gen: %.*s cannot be written as %s\n", int(gamePath.size()),
            gamePath.data(), kind);
    return false;
  }
  if (!WriteFileAtomic(gamePath, bytes.data(), bytes.size())) {
    fprintf(stderr, "halvora_gen: cannot write %.*s\n", int(gamePath.size()), gamePath.data());
    return false;
  }
  return true;
}

struct JpegErrorManager {
  jpeg_error_mgr base;
  jmp_buf jump;
};

// Replaces libjpeg's default error_exit, which ends the process; control jumps back to the setjmp
// in CompressJpeg, which then returns false.
[[noreturn]] void JpegErrorExit(j_common_ptr info) {
  longjmp(reinterpret_cast<JpegErrorManager*>(info->err)->jump, 1);
}

// Compresses into a buffer that libjpeg allocates with malloc; no objects
// with destructors live between setjmp and the jump.
bool CompressJpeg(jpeg_compress_struct& info, JpegErrorManager& errors, const Picture& picture,
                  bool alphaAsGrey, int quality, unsigned char*& buffer, unsigned long& size,
                  JSAMPLE* row) {
  // setjmp returns nonzero only when JpegErrorExit jumps back here; by then the buffer may already
  // be allocated, and EncodeJpeg frees it.
  if (setjmp(errors.jump)) return false;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = JDIMENSION(picture.width);
  info.image_height = JDIMENSION(picture.height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // jpeg_set_defaults reads in_color_space, so the colour space and component count must be set
  // before it.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  // Full-resolution colour: sprites on black keep clean coloured edges.
  for (int c = 0; c < info.num_components; ++c) {
    info.comp_info[c].h_samp_factor = 1;
    info.comp_info[c].v_samp_factor = 1;
  }
  info.optimize_coding = TRUE;
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    const int y = int(info.next_scanline);
    for (int x = 0; x < picture.width; ++x) {
      const uint8_t* p = picture.At(x, y);
      // For a mask, all three channels take the alpha byte; otherwise RGB is copied and alpha
      // dropped.
      for (int c = 0; c < 3; ++c) row[x * 3 + c] = alphaAsGrey ? p[3] : p[c];
    }
    JSAMPROW rows[1] = {row};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  return true;
}

}  // namespace

void Picture::Set(int x, int y, Colour c, float alpha) {
  uint8_t* p = At(x, y);
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(alpha);
}

std::vector<uint8_t> EncodeBmp(const Picture& picture) {
  std::vector<uint8_t> out;
  // Rows are written without padding, so only widths whose width × 3 is a multiple of four pass:
  // 12 gives 36 bytes, but 10 gives 30 and is refused.
  if (!Usable(picture) || (picture.width * 3) % 4 != 0) return out;
  const uint32_t dataSize = uint32_t(picture.width) * uint32_t(picture.height) * 3;
  out.reserve(54 + dataSize);
  out.push_back('B');
  out.push_back('M');
  // 54 is the 14-byte file header plus the 40-byte info header.
  PutLe32(out, 54 + dataSize);  // file size
  PutLe32(out, 0);              // reserved
  PutLe32(out, 54);             // pixel data offset
  PutLe32(out, 40);             // info header size
  PutLe32(out, uint32_t(picture.width));
  PutLe32(out, uint32_t(picture.height));  // positive: bottom row first
  PutLe16(out, 1);                         // planes
  PutLe16(out, 24);                        // bits per pixel
  PutLe32(out, 0);                         // no compression
  PutLe32(out, dataSize);
  PutLe32(out, 2835);  // 72 dots per inch, both ways
  PutLe32(out, 2835);
  PutLe32(out, 0);  // colours used: no palette bytes follow
  PutLe32(out, 0);  // important colours
  for (int y = picture.height - 1; y >= 0; --y)
    for (int x = 0; x < picture.width; ++x) {
      const uint8_t* p = picture.At(x, y);
      out.push_back(p[2]);
      out.push_back(p[1]);
      out.push_back(p[0]);
    }
  return out;
}

std::vector<uint8_t> EncodeTga(const Picture& picture, bool withAlpha) {
  std::vector<uint8_t> out;
  if (!Usable(picture)) return out;
  // Width and height go into bytes 12 to 15 low byte first, so 300 becomes 44, 1.
  const uint8_t header[18] = {0,  // no image ID
                              0,  // no colour map
                              2,  // uncompressed true colour
                              0, 0, 0, 0, 0, 0, 0, 0, 0, uint8_t(picture.width),
                              uint8_t(picture.width >> 8), uint8_t(picture.height),
                              uint8_t(picture.height >> 8), uint8_t(withAlpha ? 32 : 24),
                              // bottom-left origin; the alpha bit count for 32 bits
                              uint8_t(withAlpha ? 8 : 0)};
  out.assign(header, header + 18);
  out.reserve(18 + size_t(picture.width) * size_t(picture.height) * (withAlpha ? 4 : 3));
  for (int y = picture.height - 1; y >= 0; --y)
    for (int x = 0; x < picture.width; ++x) {
      const uint8_t* p = picture.At(x, y);
      out.push_back(p[2]);
      out.push_back(p[1]);
      out.push_back(p[0]);
      if (withAlpha) out.push_back(p[3]);
    }
  return out;
}

std::vector<uint8_t> EncodeJpeg(const Picture& picture, bool alphaAsGrey, int quality) {
  std::vector<uint8_t> out;
  if (!Usable(picture)) return out;
  jpeg_compress_struct info;
  JpegErrorManager errors;
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = JpegErrorExit;
  jpeg_create_compress(&info);
  std::vector<JSAMPLE> row(size_t(picture.width) * 3);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  const bool ok =
      CompressJpeg(info, errors, picture, alphaAsGrey, quality, buffer, size, row.data());
  // Runs on success and failure alike to release libjpeg's own memory; the jpeg_mem_dest buffer is
  // separate and is released by the free below.
  jpeg_destroy_compress(&info);
  if (ok && buffer) out.assign(buffer, buffer + size);
  free(buffer);
  return out;
}

bool WriteBmp(std::string_view gamePath, const Picture& picture) {
  return WriteBytes(gamePath, EncodeBmp(picture), "a 24-bit BMP");
}

bool WriteTga(std::string_view gamePath, const Picture& picture, bool withAlpha) {
  return WriteBytes(gamePath, EncodeTga(picture, withAlpha), "a TGA");
}

bool WriteJpeg(std::string_view gamePath, const Picture& picture) {
  return WriteBytes(gamePath, EncodeJpeg(picture), "a JPG");
}

bool WriteJpegWithMask(std::string_view gamePath, const Picture& picture) {
  // The && skips the mask when the colour picture could not be written.
  return WriteJpeg(gamePath, picture) &&
         WriteBytes(JpegMaskName(gamePath), EncodeJpeg(picture, true), "a JPG mask");
}
