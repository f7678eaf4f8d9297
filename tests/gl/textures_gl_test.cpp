// Texture loading under a real OpenGL context: each format becomes a
// mipmapped texture holding the file's pixels, failed loads keep the caller's
// handle, and the generated start-up textures of the game folder all load.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "assets/textures.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "support/gl_context.h"
#include "support/image_fixtures.h"
#include "support/temp_folder.h"

namespace {

// Each test gets its own 64 x 64 context, built with the fixture object and therefore before SetUp
// checks it. The message-box log is cleared at the start of every test, so a test that counts or
// expects no messages sees only its own loads.
class TexturesGL : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(context_.ok());
    ClearMessageBoxLog();
  }
  GLTestContext context_{64, 64};
};

struct Size {
  int width = 0, height = 0;
};

// Binds the handle as a side effect and reads one mip level's size; Texels and Parameter bind the
// same way before they query. A level that was never built reads as 0 x 0.
Size LevelSize(uint32_t handle, int level) {
  glBindTexture(GL_TEXTURE_2D, handle);
  Size s;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &s.width);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &s.height);
  return s;
}

// Level 0 as R, G, B, A bytes, bottom row first.
std::vector<uint8_t> Texels(uint32_t handle) {
  const Size s = LevelSize(handle, 0);
  std::vector<uint8_t> rgba(size_t(s.width) * size_t(s.height) * 4);
  // Rows are read back tightly packed, so the buffer of width * height * 4 bytes is filled
  // exactly.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return rgba;
}

// Widens RGB triples to RGBA with one alpha for every texel; a trailing one or two bytes that make
// no whole triple are dropped. Example: {1,2,3,4,5,6} with 255 gives {1,2,3,255,4,5,6,255}.
std::vector<uint8_t> WithAlpha(const std::vector<uint8_t>& rgb, uint8_t alpha) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i + 2 < rgb.size(); i += 3)
    out.insert(out.end(), {rgb[i], rgb[i + 1], rgb[i + 2], alpha});
  return out;
}

int Parameter(uint32_t handle, GLenum name) {
  glBindTexture(GL_TEXTURE_2D, handle);
  GLint value = 0;
  glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
  return value;
}

// Each case compares the whole of level 0 byte for byte, so a dropped row, a swapped channel or a
// padded row fails. The second name is upper case while its file was written in lower case.
TEST_F(TexturesGL, LosslessFormatsKeepEveryTexelRowAndChannel) {
  TempGameFolder game;
  // 2 x 2 RGB rows are 6 bytes long: the upload must not assume 4-byte rows.
  const std::vector<uint8_t> rgb2x2 = PatternPixels(2, 2, 3);
  const std::vector<uint8_t> rgb4x2 = PatternPixels(4, 2, 3);
  const std::vector<uint8_t> rgba4x2 = PatternPixels(4, 2, 4);
  game.Write("tex/pattern.bmp", Bmp24(4, 2, rgb4x2));
  game.Write("tex/small.tga", Tga(2, 2, 3, rgb2x2));
  game.Write("tex/alpha.tga", Tga(4, 2, 4, rgba4x2));
  struct Case {
    const char* name;
    Size size;
    std::vector<uint8_t> texels;
  };
  const Case cases[] = {
      {"tex\\pattern.bmp", {4, 2}, WithAlpha(rgb4x2, 255)},
      {"TEX\\SMALL.TGA", {2, 2}, WithAlpha(rgb2x2, 255)},
      {"tex\\alpha.tga", {4, 2}, rgba4x2},  // 32 bits keep their alpha
  };
  for (const Case& c : cases) {
    uint32_t handle = 0;
    ReadTexture(c.name, handle, GL_LINEAR_MIPMAP_NEAREST, GL_NEAREST);
    ASSERT_NE(handle, 0u) << c.name;
    EXPECT_TRUE(glIsTexture(handle)) << c.name;
    const Size s = LevelSize(handle, 0);
    EXPECT_EQ(s.width, c.size.width) << c.name;
    EXPECT_EQ(s.height, c.size.height) << c.name;
    EXPECT_EQ(Texels(handle), c.texels) << c.name;
    EXPECT_EQ(Parameter(handle, GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_NEAREST) << c.name;
    EXPECT_EQ(Parameter(handle, GL_TEXTURE_MAG_FILTER), GL_NEAREST) << c.name;
    // The whole chain down to 1 x 1 is built.
    const Size last = LevelSize(handle, c.size.width == 4 ? 2 : 1);
    EXPECT_EQ(last.width, 1) << c.name;
    EXPECT_EQ(last.height, 1) << c.name;
  }
  EXPECT_TRUE(MessageBoxLog().empty());
}

// The masked loader reads ukol.jpg together with ukol_m.jpg; the mask's level of 128 is expected
// to become the texels' alpha, and the plain JPEG stays fully opaque.
TEST_F(TexturesGL, JpegTexturesAreOpaqueOrTakeTheirMasksAlpha) {
  TempGameFolder game;
  game.Write("tex/flat.jpg", FlatJpeg(16, 16, 200, 100, 20));
  game.Write("tex/ukol.jpg", FlatJpeg(16, 16, 20, 60, 240));
  game.Write("tex/ukol_m.jpg", FlatJpeg(16, 16, 128, 0, 0));
  uint32_t opaque = 0, masked = 0;
  ReadTexture("tex\\flat.jpg", opaque, GL_LINEAR, GL_LINEAR);
  ASSERT_TRUE(ReadJpegMaskedTexture("tex\\ukol.jpg", masked, GL_LINEAR, GL_LINEAR));
  ASSERT_NE(opaque, 0u);
  ASSERT_NE(masked, 0u);
  EXPECT_NE(opaque, masked);
  const std::vector<uint8_t> a = Texels(opaque), b = Texels(masked);
  ASSERT_EQ(a.size(), 16u * 16u * 4u);
  // The bounds of 4 allow for JPEG compression shifting a flat colour by a few levels.
  EXPECT_NEAR(a[0], 200, 4);
  EXPECT_NEAR(a[2], 20, 4);
  EXPECT_EQ(a[3], 255);
  EXPECT_NEAR(b[2], 240, 4);
  EXPECT_NEAR(b[3], 128, 4);
  EXPECT_TRUE(MessageBoxLog().empty());
}

TEST_F(TexturesGL, PictureOfAnySizeBecomesATextureAndUnpackStateIsKept) {
  TempGameFolder game;
  game.Write("tex/odd.tga", Tga(5, 3, 3, PatternPixels(5, 3, 3)));
  // An unusual unpack alignment is set first, so the check after the load shows the loader put
  // back what it found; 4 is restored at the end for later work in this context.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 8);
  uint32_t handle = 0;
  ASSERT_TRUE(ReadTgaTexture("tex\\odd.tga", handle, GL_LINEAR, GL_LINEAR));
  const Size s = LevelSize(handle, 0);
  // Mipmap building rescales to powers of two.
  EXPECT_GT(s.width, 0);
  EXPECT_GT(s.height, 0);
  // A power of two has one bit set, so x & (x - 1) is 0: 4 & 3 = 0, whereas 5 & 4 = 4 would fail.
  EXPECT_EQ(s.width & (s.width - 1), 0) << s.width;
  EXPECT_EQ(s.height & (s.height - 1), 0) << s.height;
  GLint alignment = 0;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  EXPECT_EQ(alignment, 8);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

TEST_F(TexturesGL, FailedLoadsLeaveTheHandleAsItWas) {
  TempGameFolder game;
  TgaFields sixteen;
  sixteen.bitsPerPixel = 16;
  game.Write("tex/sixteen.tga", TgaFile(sixteen, std::vector<uint8_t>(16)));
  game.Write("tex/nomask.jpg", FlatJpeg(8, 8, 1, 2, 3));
  game.Write("tex/broken.bmp", std::vector<uint8_t>(60, 0));
  struct Case {
    const char* name;
    bool masked;
  };
  // The cases are a missing BMP, a zero-filled BMP, a missing JPEG, a 16-bit TGA, a JPEG without
  // its _m mask and an unknown extension.
  const Case cases[] = {{"tex\\missing.bmp", false}, {"tex\\broken.bmp", false},
                        {"tex\\missing.jpg", false}, {"tex\\sixteen.tga", false},
                        {"tex\\nomask.jpg", true},   {"tex\\x.jpeg", false}};
  for (const Case& c : cases) {
    // A nonzero starting value shows that no failing path writes to the handle, not even a 0.
    uint32_t handle = 4242;
    if (c.masked)
      EXPECT_FALSE(ReadJpegMaskedTexture(c.name, handle, GL_LINEAR, GL_LINEAR)) << c.name;
    else
      ReadTexture(c.name, handle, GL_LINEAR, GL_LINEAR);
    EXPECT_EQ(handle, 4242u) << c.name;
  }
  // Five messages for six cases: every failure except the unknown extension reports one.
  EXPECT_EQ(MessageBoxLog().size(), 5u);  // ".jpeg" matches no loader and says nothing
}

// The start-up textures the generator writes into the game folder, each
// through the loader the game uses for it.
TEST_F(TexturesGL, GeneratedStartupTexturesLoad) {
  struct Case {
    const char* name;
    Size size;
    bool masked;
  };
  const Case cases[] = {
      {"tex\\particle.tga", {64, 64}, false},
      {"tex\\smoke.tga", {128, 128}, false},
      {"tex\\galaxico.tga", {64, 64}, false},
      {"tex\\energy.bmp", {256, 16}, false},
      {"tex\\pozadi.jpg", {512, 512}, false},
      {"tex\\background.jpg", {512, 512}, false},
      {"tex\\explode.jpg", {256, 256}, false},
      {"tex\\zivot.bmp", {64, 128}, false},
      {"tex\\shader.bmp", {128, 128}, false},
      {"tex\\ref.bmp", {128, 128}, false},
      {"tex\\interface\\logo.jpg", {512, 512}, false},
      {"tex\\interface\\buttons.tga", {128, 64}, false},
      {"tex\\space\\hvezdy.jpg", {256, 512}, false},
      {"tex\\other\\halv.jpg", {128, 256}, true},
      {"tex\\ukol.jpg", {64, 64}, true},
      {"tex\\space\\planet007.jpg", {256, 256}, false},
  };
  // The generated folder replaces the game root only for this test and is restored before the log
  // is checked.
  const std::string previousRoot = GameRoot();
  SetGameRoot(HALVORA_GAME_DIR);
  for (const Case& c : cases) {
    uint32_t handle = 0;
    if (c.masked)
      ReadJpegMaskedTexture(c.name, handle, GL_LINEAR, GL_LINEAR);
    else
      ReadTexture(c.name, handle, GL_LINEAR, GL_LINEAR);
    // The message names the folder searched, so a missing generated file points at that folder.
    ASSERT_NE(handle, 0u) << c.name << " in " << HALVORA_GAME_DIR;
    const Size s = LevelSize(handle, 0);
    EXPECT_EQ(s.width, c.size.width) << c.name;
    EXPECT_EQ(s.height, c.size.height) << c.name;
  }
  SetGameRoot(previousRoot);
  EXPECT_TRUE(MessageBoxLog().empty());
}

}  // namespace
