/*
 * Builds image files in memory, byte by byte, for the texture tests. BmpFile and TgaFile write a
 * header from explicit fields and then append the caller's bytes unchanged, so a test can set any
 * field to a bad value. Bmp24 and Tga fill those fields for a well-formed file and swap the pixels
 * into the B, G, R order the files store. JpegFile runs libjpeg into a memory buffer. FlatJpeg and
 * PatternPixels supply the pixel data.
 */
#include "image_fixtures.h"

#include <cstdio>
#include <cstdlib>

// jpeglib.h needs FILE and size_t declared before it.
// clang-format off
#include <jpeglib.h>
// clang-format on

#include "assets/byte_order.h"

namespace {

// R, G, B[, A] -> B, G, R[, A].
std::vector<uint8_t> SwapRedBlue(const std::vector<uint8_t>& pixels, int channels) {
  std::vector<uint8_t> out = pixels;
  // The bound i + 2 < size leaves a trailing partial pixel untouched instead of reading past the
  // end.
  for (size_t i = 0; i + 2 < out.size(); i += size_t(channels)) std::swap(out[i], out[i + 2]);
  return out;
}

}  // namespace

std::vector<uint8_t> PatternPixels(int width, int height, int channels) {
  std::vector<uint8_t> out;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < channels; ++c) out.push_back(uint8_t(17 * x + 61 * y + 101 * c + 3));
  return out;
}

std::vector<uint8_t> BmpFile(const BmpFields& f, const std::vector<uint8_t>& afterHeader) {
  std::vector<uint8_t> out = {'B', 'M'};
  // The file size is the 54 header bytes plus everything appended after them.
  PutLe32(out, uint32_t(54 + afterHeader.size()));
  PutLe32(out, 0);
  // The pixel data offset is 54, so whatever afterHeader holds starts exactly where a reader looks
  // for pixels.
  PutLe32(out, 54);
  // Then comes the 40-byte info header, whose fields run in file order: width, height, one plane,
  // bit depth, compression 0, image size, the two resolutions, colours used, important colours.
  PutLe32(out, 40);
  PutLe32(out, uint32_t(f.width));
  PutLe32(out, uint32_t(f.height));
  PutLe16(out, 1);
  PutLe16(out, f.bitsPerPixel);
  PutLe32(out, 0);
  PutLe32(out, f.imageSize);
  PutLe32(out, 2835);
  PutLe32(out, 2835);
  PutLe32(out, f.coloursUsed);
  PutLe32(out, 0);
  out.insert(out.end(), afterHeader.begin(), afterHeader.end());
  return out;
}

std::vector<uint8_t> Bmp24(int width, int height, const std::vector<uint8_t>& rgb) {
  BmpFields f;
  f.width = width;
  f.height = height;
  f.imageSize = uint32_t(rgb.size());
  return BmpFile(f, SwapRedBlue(rgb, 3));
}

std::vector<uint8_t> TgaFile(const TgaFields& f, const std::vector<uint8_t>& afterHeader) {
  // Twelve bytes: ID length, colour map type, image type, five zero colour map bytes and four zero
  // origin bytes; width, height, depth and descriptor then bring the header to 18.
  std::vector<uint8_t> out = {f.idLength, f.colourMapType, f.imageType, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  PutLe16(out, f.width);
  PutLe16(out, f.height);
  out.push_back(f.bitsPerPixel);
  out.push_back(f.descriptor);
  out.insert(out.end(), afterHeader.begin(), afterHeader.end());
  return out;
}

std::vector<uint8_t> Tga(int width, int height, int channels, const std::vector<uint8_t>& pixels) {
  TgaFields f;
  f.width = uint16_t(width);
  f.height = uint16_t(height);
  f.bitsPerPixel = uint8_t(channels * 8);
  // Descriptor 8 records eight alpha bits for RGBA. Its origin bits stay clear, which marks bottom
  // row first.
  f.descriptor = channels == 4 ? 8 : 0;
  return TgaFile(f, SwapRedBlue(pixels, channels));
}

std::vector<uint8_t> JpegFile(int width, int height, int channels,
                              const std::vector<uint8_t>& pixels, int quality, bool progressive) {
  // Test input is always valid, so libjpeg's default error handling (which
  // ends the program) never triggers here.
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = JDIMENSION(width);
  info.image_height = JDIMENSION(height);
  info.input_components = channels;
  info.in_color_space = channels == 1 ? JCS_GRAYSCALE : JCS_RGB;
  // jpeg_set_defaults reads in_color_space, so the colour space has to be set before it is called.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  // Setting every component to 1×1 after the defaults replaces their sampling, which removes
  // chroma subsampling.
  for (int c = 0; c < info.num_components; ++c) {
    info.comp_info[c].h_samp_factor = 1;
    info.comp_info[c].v_samp_factor = 1;
  }
  if (progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    // libjpeg's row type is non-const, but jpeg_write_scanlines only reads the row, so the
    // const_cast lets it point into the caller's pixels.
    JSAMPROW row = const_cast<JSAMPROW>(
        &pixels[size_t(info.next_scanline) * size_t(width) * size_t(channels)]);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // jpeg_mem_dest allocated the buffer with malloc, so the bytes are copied out and the buffer is
  // released with free.
  std::vector<uint8_t> out(buffer, buffer + size);
  free(buffer);
  return out;
}

std::vector<uint8_t> FlatJpeg(int width, int height, uint8_t r, uint8_t g, uint8_t b) {
  std::vector<uint8_t> pixels;
  for (int i = 0; i < width * height; ++i) pixels.insert(pixels.end(), {r, g, b});
  return JpegFile(width, height, 3, pixels);
}
