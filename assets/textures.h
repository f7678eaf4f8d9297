// Texture loading: BMP, JPG (optionally with an "_m.jpg" alpha mask) and
// uncompressed TGA files become OpenGL textures with a full mipmap chain.
//
// File names are game paths ("tex\particle.tga"). Every failure shows a
// message box whose caption names the loader and whose text names the file
// or the fault, exactly as the player has always seen them; the handle is
// then left as it was (0 for a texture that was never loaded), and the game
// goes on without the texture.
//
// Each Read*Texture is a Load*Image step (read the file, decode it, show the
// failure box; no OpenGL) followed by MakeMipmappedTexture. The Load*Image
// steps are public so tests and the data checker can run them without a
// rendering context.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "assets/image_decode.h"

// Dispatches on the last four characters of the name, compared without
// regard to case with ".BMP", ".JPG" and ".TGA". Any other ending (".jpeg",
// no extension, a name shorter than four characters) does nothing: no
// message, handle unchanged.
void ReadTexture(std::string_view fileName, uint32_t& handle, int minFilter, int magFilter);

// Each returns true and stores the new texture name in `handle` on success.
bool ReadBmpTexture(std::string_view fileName, uint32_t& handle, int minFilter, int magFilter);
bool ReadJpegTexture(std::string_view fileName, uint32_t& handle, int minFilter, int magFilter);
// The picture's alpha comes from the red channel of its mask, named by
// JpegMaskName; the mask must have the picture's size.
bool ReadJpegMaskedTexture(std::string_view fileName, uint32_t& handle, int minFilter,
                           int magFilter);
bool ReadTgaTexture(std::string_view fileName, uint32_t& handle, int minFilter, int magFilter);

// The shared last step: a new texture name bound to GL_TEXTURE_2D, texture
// environment GL_MODULATE, the two filters, and every mipmap level built by
// gluBuild2DMipmaps (which rescales sides that are not powers of two).
// `format` is GL_RGB (internal format 3) or GL_RGBA; `pixels` are tightly
// packed rows, bottom row first. Returns the texture name.
uint32_t MakeMipmappedTexture(int width, int height, int format, int minFilter, int magFilter,
                              const uint8_t* pixels);

// The mask of a picture: its name cut before the first '.', then "_m.jpg"
// ("tex\ukol.jpg" -> "tex\ukol_m.jpg").
std::string JpegMaskName(std::string_view fileName);

// The loaders without OpenGL: read and decode the file; on failure show the
// loader's message box and return false.
bool LoadBmpImage(std::string_view fileName, DecodedImage& image);
bool LoadJpegImage(std::string_view fileName, DecodedImage& image);
bool LoadJpegMaskedImage(std::string_view fileName, DecodedImage& image);
bool LoadTgaImage(std::string_view fileName, DecodedImage& image);
