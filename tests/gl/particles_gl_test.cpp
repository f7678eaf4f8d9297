// Particles under a real OpenGL context: each of the four draw styles puts
// the slot's colour on screen where the style says (sprites at the particle,
// streaks and trail lines behind it, ribbons ahead of it), textured styles
// use the texture the caller bound, a paused frame draws the same picture,
// the GL state left behind, and flashes.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "assets/random.h"
#include "services/settings.h"
#include "space/particles.h"
#include "support/gl_context.h"

namespace {

constexpr int kSize = 256;         // the window, square
constexpr float kHalfView = 4.0f;  // the view shows -4..4 in x and y
constexpr float kPixelsPerUnit = kSize / (2 * kHalfView);

// Where light pixels are, in view units.
struct Ink {
  long count = 0;
  float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
  double red = 0, green = 0, blue = 0;  // summed levels of the inked pixels
};

class ParticlesGL : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    context = new GLTestContext(kSize, kSize);
    if (!context->ok()) return;
    whiteTexture = SolidTexture(255, 255, 255);
    blackTexture = SolidTexture(0, 0, 0);
  }
  static void TearDownTestSuite() {
    if (context && context->ok()) {
      glDeleteTextures(1, &whiteTexture);
      glDeleteTextures(1, &blackTexture);
    }
    delete context;
    context = nullptr;
  }

  void SetUp() override {
    ASSERT_TRUE(context->ok()) << "no OpenGL context (is there a display?)";
    savedAmount = particleAmount;
    particleAmount = 1;
    SeedRandom(3);
  }
  void TearDown() override { particleAmount = savedAmount; }

  // A small opaque RGBA texture of one colour, the way the game makes its
  // blank textures: one level, linear filtering.
  static GLuint SolidTexture(uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> texels(8 * 8 * 4);
    for (size_t i = 0; i < texels.size(); i += 4) {
      texels[i] = r;
      texels[i + 1] = g;
      texels[i + 2] = b;
      texels[i + 3] = 255;
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 8, 8, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    return name;
  }

  // Black screen, a flat view of -4..4, nothing enabled that would hide a
  // particle.
  static void BeginView() {
    glViewport(0, 0, kSize, kSize);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_ALPHA_TEST);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-kHalfView, kHalfView, -kHalfView, kHalfView, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  }

  static Ink ReadInk(const std::vector<uint8_t>& rgb) {
    Ink ink;
    for (int row = 0; row < kSize; ++row) {
      for (int column = 0; column < kSize; ++column) {
        const uint8_t* pixel = &rgb[(size_t(row) * kSize + column) * 3];
        if (std::max({pixel[0], pixel[1], pixel[2]}) < 40) continue;
        float x = (column + 0.5f) / kPixelsPerUnit - kHalfView;
        float y = (kSize - 1 - row + 0.5f) / kPixelsPerUnit - kHalfView;
        ++ink.count;
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
        ink.bottom = std::min(ink.bottom, y);
        ink.top = std::max(ink.top, y);
        ink.red += pixel[0];
        ink.green += pixel[1];
        ink.blue += pixel[2];
      }
    }
    return ink;
  }

  // A burst of 20 particles of one style leaves (-1, 0, 0) to the right at
  // 0.05 units per step of 35 and is run for `passes` frames; the last
  // frame's picture is returned.
  static std::vector<uint8_t> RunBurst(TPartOBJ& object, uint8_t style, int passes) {
    InitParticles(object, 4);
    object.spread = 0;
    SetEmitterColour(object, 2, 0.1f, 0.5f, 1.0f);  // orange-red
    StartEmitter(object, 2, 1, style, 1.0f, 0, 0, -1, true, false, GL_ONE_MINUS_SRC_ALPHA,
                 GL_SRC_ALPHA, 20, 100);
    for (int pass = 0; pass < passes; ++pass) {
      BeginView();
      RunEmitter(object, 2, 35, 0, 0, 0, 0, 0, 0.05f);
    }
    glFinish();
    return context->ReadPixels();
  }

  static GLTestContext* context;
  static GLuint whiteTexture, blackTexture;
  int8_t savedAmount = 1;
};

GLTestContext* ParticlesGL::context = nullptr;
GLuint ParticlesGL::whiteTexture = 0;
GLuint ParticlesGL::blackTexture = 0;

TEST_F(ParticlesGL, EachStyleDrawsTheSlotColourWhereItBelongs) {
  // The particles end at about x = 0.45 with their oldest trail point 1.3
  // behind them (26 steps of 0.05).
  enum class Place { AtParticle, Behind, Ahead };
  struct Case {
    uint8_t style;
    Place place;
    long minimumPixels;
  };
  const Case cases[] = {
      {0, Place::AtParticle, 60},  // sprite: 0.3 units square, about 10 px
      {1, Place::Behind, 20},      // streak: a line back to the oldest trail point
      {2, Place::Behind, 40},      // trail line through all 26 points
      {3, Place::Ahead, 150},      // ribbon: position minus trail, 0.24 wide
  };
  for (const Case& c : cases) {
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    TPartOBJ object;
    Ink ink = ReadInk(RunBurst(object, c.style, 30));
    const TParticle& p = object.pools[2][0];
    ASSERT_GT(p.alpha, 0.9f) << "style " << int(c.style);
    EXPECT_NEAR(p.x, 0.45f, 1e-3) << "style " << int(c.style);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "style " << int(c.style);

    EXPECT_GE(ink.count, c.minimumPixels) << "style " << int(c.style);
    // The slot's colour: red over green over blue.
    EXPECT_GT(ink.red, ink.green * 1.4) << "style " << int(c.style);
    EXPECT_GT(ink.green, ink.blue * 2) << "style " << int(c.style);
    // Everything lies on the particles' horizontal path.
    EXPECT_GT(ink.bottom, -0.5f) << "style " << int(c.style);
    EXPECT_LT(ink.top, 0.5f) << "style " << int(c.style);
    switch (c.place) {
      case Place::AtParticle:
        EXPECT_NEAR(ink.left, p.x - 0.15f, 0.1f);
        EXPECT_NEAR(ink.right, p.x + 0.15f, 0.1f);
        break;
      case Place::Behind:
        EXPECT_LT(ink.left, p.x - 0.6f) << "style " << int(c.style);
        EXPECT_LT(ink.right, p.x + 0.15f) << "style " << int(c.style);
        break;
      case Place::Ahead:
        EXPECT_GT(ink.right, p.x + 0.8f) << "style " << int(c.style);
        EXPECT_GT(ink.left, p.x - 0.25f) << "style " << int(c.style);
        break;
    }
  }
}

TEST_F(ParticlesGL, TexturedStylesUseTheBoundTexture) {
  for (uint8_t style : {uint8_t(0), uint8_t(3)}) {
    TPartOBJ object;
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    long white = ReadInk(RunBurst(object, style, 30)).count;
    glBindTexture(GL_TEXTURE_2D, blackTexture);
    long black = ReadInk(RunBurst(object, style, 30)).count;
    EXPECT_GT(white, 50) << "style " << int(style);
    EXPECT_EQ(black, 0) << "style " << int(style);
  }
}

TEST_F(ParticlesGL, APausedFrameDrawsTheSamePicture) {
  glBindTexture(GL_TEXTURE_2D, whiteTexture);
  for (uint8_t style = 0; style < 4; ++style) {
    TPartOBJ object;
    std::vector<uint8_t> moving = RunBurst(object, style, 20);
    BeginView();
    RunEmitter(object, 2, 0, 0, 0, 0, 0, 0, 0.05f);
    glFinish();
    std::vector<uint8_t> paused = context->ReadPixels();
    ASSERT_EQ(paused.size(), moving.size());
    int largest = 0;
    for (size_t i = 0; i < paused.size(); ++i) {
      largest = std::max(largest, std::abs(int(paused[i]) - int(moving[i])));
    }
    EXPECT_LE(largest, 2) << "style " << int(style);
    EXPECT_GT(ReadInk(paused).count, 0) << "style " << int(style);
  }
}

TEST_F(ParticlesGL, RunEmitterLeavesTheSlotBlendingAndThinLines) {
  glBindTexture(GL_TEXTURE_2D, whiteTexture);
  TPartOBJ object;
  RunBurst(object, 2, 5);  // wide trail lines
  GLfloat lineWidth = 0;
  glGetFloatv(GL_LINE_WIDTH, &lineWidth);
  GLint source = 0, destination = 0;
  glGetIntegerv(GL_BLEND_SRC, &source);
  glGetIntegerv(GL_BLEND_DST, &destination);
  EXPECT_EQ(lineWidth, 1.0f);
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
  EXPECT_EQ(source, GL_SRC_ALPHA);
  EXPECT_EQ(destination, GL_ONE_MINUS_SRC_ALPHA);

  // A slot never started and a slot out of range leave the state alone.
  glDisable(GL_BLEND);
  RunEmitter(object, 0, 35, 0, 0, 0, 0, 0, 0);
  RunEmitter(object, 4, 35, 0, 0, 0, 0, 0, 0);
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(ParticlesGL, AFlashIsAWarmSquareThatGrowsAndFades) {
  glBindTexture(GL_TEXTURE_2D, whiteTexture);
  TFlash flash;
  InitFlash(flash, 1, -1, 0);
  BeginView();
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  RunFlash(flash, 150);  // side 0.3 + 1
  glFinish();
  Ink ink = ReadInk(context->ReadPixels());
  EXPECT_NEAR(ink.left, 1 - 0.65f, 0.05f);
  EXPECT_NEAR(ink.right, 1 + 0.65f, 0.05f);
  EXPECT_NEAR(ink.bottom, -1 - 0.65f, 0.05f);
  EXPECT_NEAR(ink.top, -1 + 0.65f, 0.05f);
  EXPECT_NEAR(ink.green / ink.red, 0.7, 0.03);
  EXPECT_NEAR(ink.blue / ink.red, 0.5, 0.03);

  BeginView();
  RunFlash(flash, 1000);  // faded out
  glFinish();
  EXPECT_EQ(ReadInk(context->ReadPixels()).count, 0);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

}  // namespace
