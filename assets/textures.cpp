/*
 * Loads BMP, JPG and TGA pictures from game paths and uploads them as mipmapped OpenGL textures.
 * Each Load*Image function reads the whole file, decodes it and shows a message box naming the
 * failure. Each Read*Texture function pairs a loader with Upload, so a texture is created only
 * after decoding succeeded. ReadTexture picks the reader from the name's last four characters, in
 * any letter case. A masked JPG also needs a second file, named by JpegMaskName; both files must
 * decode and merge.
 */
#include "assets/textures.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <vector>

#include "assets/message_box.h"
#include "assets/text_utils.h"
#include "platform/files.h"

namespace {

// The loaders' boxes carry no icon of their own; the platform's plainest
// kind stands in for it.
void LoaderBox(std::string_view caption, const std::string& text) {
  GameMessageBox(caption, text, MessageIcon::Information);
}

// Wraps the name in double quotes for the messages: car.tga becomes "car.tga".
std::string Quoted(std::string_view fileName) { return "\"" + std::string(fileName) + "\""; }

// Three TGA errors have their own texts. Any other error, including a file that could not be read,
// gives the plain "Couldn't read file" message.
void ShowTgaError(ImageError error, std::string_view fileName) {
  const std::string name = Quoted(fileName);
  switch (error) {
    case ImageError::TgaCompressed:
      LoaderBox("TGA File Error",
                "Couldn't load " + name + ". Compressed TGA files not supported.");
      break;
    case ImageError::TgaColorMapped:
      LoaderBox("TGA File Error",
                "Couldn't load " + name + ". Colormapped TGA files not supported.");
      break;
    case ImageError::TgaDepth:
      LoaderBox("TGA File Error", "Couldn't load " + name + ". Only 24 bit TGA files supported.");
      break;
    default:
      LoaderBox("TGA File Error", "Couldn't read file " + name + ".");
      break;
  }
}

void ShowJpegError(std::string_view fileName) {
  LoaderBox("JPG Unit", "Couldn't load JPG - " + Quoted(fileName));
}

void ShowJpegMaskError(std::string_view fileName) {
  LoaderBox("JPG Unit", "Couldn't load JPG mask to " + Quoted(fileName));
}

// Reads and decodes a JPG; no message.
bool DecodeJpegFile(std::string_view fileName, DecodedImage& image) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(fileName, bytes)) return false;
  return DecodeJpeg(bytes.data(), bytes.size(), image) == ImageError::None;
}

// Four-channel images are uploaded as RGBA and every other channel count as RGB. The function is
// reached only after a successful decode, so it always sets the handle and returns true.
bool Upload(const DecodedImage& image, uint32_t& handle, int minFilter, int magFilter) {
  const int format = image.channels == 4 ? GL_RGBA : GL_RGB;
  handle = MakeMipmappedTexture(image.width, image.height, format, minFilter, magFilter,
                                image.pixels.data());
  return true;
}

}  // namespace

// Everything from the first '.' on is dropped before "_m.jpg" is appended: "data\car.jpg" gives
// "data\car_m.jpg".
std::string JpegMaskName(std::string_view fileName) {
  return std::string(fileName.substr(0, fileName.find('.'))) + "_m.jpg";
}

bool LoadBmpImage(std::string_view fileName, DecodedImage& image) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(fileName, bytes)) {
    LoaderBox("BMP Unit", "Error opening " + std::string(fileName));
    return false;
  }
  // Palette errors have their own message; every other decode failure is reported as bad bitmap
  // data.
  switch (DecodeBmp(bytes.data(), bytes.size(), image)) {
    case ImageError::None:
      return true;
    case ImageError::BmpPalette:
      LoaderBox("BMP Unit", "Error reading palette");
      return false;
    default:
      LoaderBox("BMP Unit", "Error reading bitmap data");
      return false;
  }
}

bool LoadJpegImage(std::string_view fileName, DecodedImage& image) {
  if (DecodeJpegFile(fileName, image)) return true;
  ShowJpegError(fileName);
  return false;
}

bool LoadJpegMaskedImage(std::string_view fileName, DecodedImage& image) {
  if (!DecodeJpegFile(fileName, image)) {
    ShowJpegError(fileName);
    return false;
  }
  // The mask comes from the derived file name. If it fails to decode or merge, the image is reset,
  // so the caller never keeps a colour picture without its mask.
  DecodedImage mask;
  if (!DecodeJpegFile(JpegMaskName(fileName), mask) ||
      MergeJpegMask(image, mask) != ImageError::None) {
    ShowJpegMaskError(fileName);
    image = DecodedImage();
    return false;
  }
  return true;
}

bool LoadTgaImage(std::string_view fileName, DecodedImage& image) {
  // Checked first so that a missing file gets its own "File not found" box. A read that fails
  // after this check is reported as TgaData, which gives the generic read message.
  if (!FileExists(fileName)) {
    LoaderBox("TGA Texture", "File not found  - " + std::string(fileName));
    return false;
  }
  std::vector<uint8_t> bytes;
  const ImageError error = ReadWholeFile(fileName, bytes)
                               ? DecodeTga(bytes.data(), bytes.size(), image)
                               : ImageError::TgaData;
  if (error == ImageError::None) return true;
  ShowTgaError(error, fileName);
  return false;
}

uint32_t MakeMipmappedTexture(int width, int height, int format, int minFilter, int magFilter,
                              const uint8_t* pixels) {
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
  // Our rows are tightly packed; OpenGL's default assumes 4-byte rows, which
  // would shear RGB pictures whose width × 3 is not a multiple of 4.
  GLint alignment = 4;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // The RGB branch passes 3, the component count, as the internal format.
  if (format == GL_RGBA)
    gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGBA, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  else
    gluBuild2DMipmaps(GL_TEXTURE_2D, 3, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels);
  glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
  return name;
}

bool ReadBmpTexture(std::string_view fileName, uint32_t& handle, int minFilter, int magFilter) {
  DecodedImage image;
  return LoadBmpImage(fileName, image) && Upload(image, handle, minFilter, magFilter);
}

bool ReadJpegTexture(std::string_view fileName, uint32_t& handle, int minFilter, int magFilter) {
  DecodedImage image;
  return LoadJpegImage(fileName, image) && Upload(image, handle, minFilter, magFilter);
}

bool ReadJpegMaskedTexture(std::string_view fileName, uint32_t& handle, int minFilter,
                           int magFilter) {
  DecodedImage image;
  return LoadJpegMaskedImage(fileName, image) && Upload(image, handle, minFilter, magFilter);
}

bool ReadTgaTexture(std::string_view fileName, uint32_t& handle, int minFilter, int magFilter) {
  DecodedImage image;
  return LoadTgaImage(fileName, image) && Upload(image, handle, minFilter, magFilter);
}

void ReadTexture(std::string_view fileName, uint32_t& handle, int minFilter, int magFilter) {
  // Names shorter than four characters, and names with any other ending, are ignored without a
  // message and leave the handle untouched. For example, "road.Jpg" uppercases to ".JPG" and is
  // read as a JPG.
  if (fileName.size() < 4) return;
  const std::string ending = UpperAscii(fileName.substr(fileName.size() - 4));
  if (ending == ".BMP")
    ReadBmpTexture(fileName, handle, minFilter, magFilter);
  else if (ending == ".JPG")
    ReadJpegTexture(fileName, handle, minFilter, magFilter);
  else if (ending == ".TGA")
    ReadTgaTexture(fileName, handle, minFilter, magFilter);
}
