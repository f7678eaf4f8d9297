// The generated 3DS models under a real OpenGL context, drawn the way space
// mode draws them: each is loaded with LoadModel3DS, compiled into a display
// list, and drawn lit with back faces culled under the space view's
// orthographic projection. Pixels show that each model covers a sensible
// area around its position, is symmetric about its heading and is lit.
// A contact sheet of all eight goes to /tmp/models_sheet.png.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "assets/model3ds.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/png_file.h"
#include "support/gl_context.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kModels = 8;  // ships 0..6, then the asteroid
constexpr int kAsteroid = 7;

std::string ModelPath(int model) {
  if (model == kAsteroid) return "model\\3ds\\asteroid.3ds";
  return "model\\3ds\\ship\\ship" + std::to_string(model) + ".3ds";
}

// One colour per model for the pictures; the asteroid's is the one space
// gives asteroid 1 (0.3 + k/8, 0.3 + k/10, 0.3).
const std::array<float, 3> kColours[kModels] = {
    {0.6f, 0.8f, 1.0f},  {0.95f, 0.45f, 0.35f}, {0.75f, 0.7f, 0.95f},  {0.45f, 0.9f, 0.7f},
    {1.0f, 0.8f, 0.35f}, {1.0f, 0.6f, 0.25f},   {0.85f, 0.88f, 0.92f}, {0.425f, 0.4f, 0.3f}};

// Where the light goes relative to the ship.
enum class Light {
  BelowShip,  // world (x, y, 0): the ship at z + 5 = 10 is lit from behind
  CallOrder,  // (x, y, 0, 1) given after the translation to the ship, as the draw code does
};

struct View {
  int x = 0, y = 0, width = kWidth, height = kHeight;  // viewport
  float zoom = 1;  // the space projection magnified about its centre
};

// The space view: projection, then the camera that keeps the ship in the middle.
void SpaceView(const View& view, float shipX, float shipY) {
  glViewport(view.x, view.y, view.width, view.height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-10 / view.zoom, 10 / view.zoom, -7.5 / view.zoom, 7.5 / view.zoom, -10000, 10000);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  const float spaceZoom = 1.21f;
  glScalef(0.5f / spaceZoom, 0.5f / spaceZoom, 1);
  glTranslatef(-0.99f * shipX, -0.99f * shipY, 0);
}

// Lighting alone (the global ambient of 0.2) leaves a surface at a fifth of
// its colour; a pixel at twice that is taken as lit by light 0.
int LitLevel(int model) {
  float top = std::fmax(kColours[model][0], std::fmax(kColours[model][1], kColours[model][2]));
  return int(0.4f * top * 255);
}

void LitState(int model) {
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glEnable(GL_COLOR_MATERIAL);
  glEnable(GL_NORMALIZE);
  glColor3f(kColours[model][0], kColours[model][1], kColours[model][2]);
}

void UnlitState() {
  glDisable(GL_LIGHTING);
  glDisable(GL_COLOR_MATERIAL);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
}

// A ship as the player's ship is drawn: at (x, y, z + 5) with z = 5, turned
// by its heading, model 0 scaled (0.75, 0.75, 1) and models 1..6 turned onto
// their side with their own offset and scale, then all by 0.37.
void DrawShipInSpace(GLuint list, int model, float x, float y, float heading, Light light) {
  const float z = 5;
  if (light == Light::BelowShip) {
    GLfloat position[4] = {x, y, 0, 1};
    glLightfv(GL_LIGHT0, GL_POSITION, position);
  }
  glPushMatrix();
  glTranslatef(x, y, z + 5);
  if (light == Light::CallOrder) {
    GLfloat position[4] = {x, y, 0, 1};
    glLightfv(GL_LIGHT0, GL_POSITION, position);
  }
  glPushMatrix();
  if (model == 0) {
    glRotatef(heading, 0, 0, 1);
    glScalef(0.75f, 0.75f, 1);
  } else {
    glRotatef(heading + 270, 0, 0, 1);
    glRotatef(90, 1, 0, 0);
    glTranslatef(-0.7f, 0, 0);
    glScalef(0.3f, 0.3f, 0.37f);
  }
  glScalef(0.37f, 0.37f, 0.37f);
  LitState(model);
  glCallList(list);
  UnlitState();
  glPopMatrix();
  glPopMatrix();
}

// An asteroid as space draws it: light 0 at (-14, 14, -15) in the space
// frame, the rock at its position turned by three angles and scaled by size.
void DrawAsteroidInSpace(GLuint list, float x, float y, float size) {
  GLfloat position[4] = {-14, 14, -15, 1};
  glLightfv(GL_LIGHT0, GL_POSITION, position);
  glPushMatrix();
  glTranslatef(x, y, 0);
  glRotatef(40, 1, 0, 0);
  glRotatef(75, 0, 1, 0);
  glRotatef(20, 0, 0, 1);
  glScalef(size, size, size);
  LitState(kAsteroid);
  glCallList(list);
  UnlitState();
  glPopMatrix();
}

// A three-quarter view in perspective, to judge the shape: the model in the
// same pose as in space, tipped towards the viewer, lit from behind as space
// lights it.
void DrawThreeQuarter(GLuint list, int model, const View& view) {
  glViewport(view.x, view.y, view.width, view.height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(30, double(view.width) / view.height, 0.1, 100);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  GLfloat position[4] = {-2, 3, -30, 1};
  glLightfv(GL_LIGHT0, GL_POSITION, position);
  glTranslatef(0, 0, -6);
  glRotatef(-55, 1, 0, 0);
  glRotatef(-35, 0, 0, 1);
  // The space pose, magnified to fill the cell.
  glScalef(2.2f, 2.2f, 2.2f);
  if (model == kAsteroid) {
    glRotatef(40, 1, 0, 0);
    glScalef(0.5f, 0.5f, 0.5f);
  } else if (model == 0) {
    glScalef(0.75f, 0.75f, 1);
  } else {
    glRotatef(270, 0, 0, 1);
    glRotatef(90, 1, 0, 0);
    glTranslatef(-0.7f, 0, 0);
    glScalef(0.3f, 0.3f, 0.37f);
  }
  if (model != kAsteroid) glScalef(0.37f, 0.37f, 0.37f);
  LitState(model);
  glCallList(list);
  UnlitState();
}

struct Coverage {
  int pixels = 0;
  int bright = 0;             // lit pixels
  double sumX = 0, sumY = 0;  // for the centre, in pixel columns and rows
  // Share of covered pixels whose mirror image about the centre column is covered.
  double mirrorMatch = 0;
};

// `litLevel`: the level above which a pixel counts as lit by the light
// rather than by the ambient term alone.
Coverage Measure(const std::vector<uint8_t>& rgb, int litLevel) {
  Coverage c;
  auto covered = [&](int x, int y) {
    const uint8_t* p = &rgb[(size_t(y) * kWidth + size_t(x)) * 3];
    return p[0] > 8 || p[1] > 8 || p[2] > 8;
  };
  int mirrored = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      if (!covered(x, y)) continue;
      const uint8_t* p = &rgb[(size_t(y) * kWidth + size_t(x)) * 3];
      ++c.pixels;
      if (p[0] > litLevel || p[1] > litLevel || p[2] > litLevel) ++c.bright;
      c.sumX += x;
      c.sumY += y;
      int mx = kWidth - 1 - x;
      if (mx >= 0 && mx < kWidth && covered(mx, y)) ++mirrored;
    }
  if (c.pixels > 0) c.mirrorMatch = double(mirrored) / c.pixels;
  return c;
}

class ModelsGL : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    context = new GLTestContext(kWidth, kHeight);
    if (!context->ok()) return;
    SetGameRoot(HALVORA_GAME_DIR);
    ClearMessageBoxLog();
    for (int m = 0; m < kModels; ++m) {
      Model3DS model;
      LoadModel3DS(model, ModelPath(m));
      faces[m] = model.faceCount;
      vertices[m] = model.vertexCount;
      texCoords[m] = model.texCoordCount;
      lists[m] = glGenLists(1);
      glNewList(lists[m], GL_COMPILE);
      DrawModel3DS(model);
      glEndList();
      ClearModel3DS(model);
    }
    boxes = MessageBoxLog();
  }
  static void TearDownTestSuite() {
    if (context && context->ok())
      for (GLuint list : lists) glDeleteLists(list, 1);
    delete context;
    context = nullptr;
  }
  void SetUp() override { ASSERT_TRUE(context->ok()) << "no OpenGL context (is there a display?)"; }

  void Clear() {
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

  static GLTestContext* context;
  static GLuint lists[kModels];
  static int faces[kModels], vertices[kModels], texCoords[kModels];
  static std::vector<std::string> boxes;
};

GLTestContext* ModelsGL::context = nullptr;
GLuint ModelsGL::lists[kModels] = {};
int ModelsGL::faces[kModels] = {};
int ModelsGL::vertices[kModels] = {};
int ModelsGL::texCoords[kModels] = {};
std::vector<std::string> ModelsGL::boxes;

TEST_F(ModelsGL, EveryModelLoadsWholeWithTextureCoordinates) {
  EXPECT_TRUE(boxes.empty()) << boxes.front();
  for (int m = 0; m < kModels; ++m) {
    printf("%s: %d triangles, %d vertices\n", ModelPath(m).c_str(), faces[m], vertices[m]);
    EXPECT_GE(faces[m], 200) << ModelPath(m);
    EXPECT_LE(faces[m], 6000) << ModelPath(m);
    EXPECT_EQ(texCoords[m], vertices[m]) << ModelPath(m);
  }
}

// In the space view at its real size, each ship sits on its position (the
// draw offset of ships 1..6 is built into their models), is mirror-symmetric
// about its heading (so its nose points along the heading, not sideways),
// and its visible side is lit, under either reading of where light 0 goes.
TEST_F(ModelsGL, ShipsSitOnTheirPositionSymmetricAndLitInSpace) {
  for (Light light : {Light::BelowShip, Light::CallOrder}) {
    for (int m = 0; m < 7; ++m) {
      Clear();
      SpaceView(View{}, 0, 0);
      DrawShipInSpace(lists[m], m, 0, 0, 0, light);
      Coverage c = Measure(context->ReadPixels(), LitLevel(m));
      std::string what =
          ModelPath(m) + (light == Light::BelowShip ? " lit from below" : " lit in call order");
      // About 1.4 x 1.1 world units at 21 pixels per unit.
      EXPECT_GT(c.pixels, 250) << what;
      EXPECT_LT(c.pixels, 1600) << what;
      if (c.pixels == 0) continue;
      EXPECT_NEAR(c.sumX / c.pixels, kWidth / 2.0 - 0.5, 3.0) << what;
      EXPECT_NEAR(c.sumY / c.pixels, kHeight / 2.0 - 0.5, 8.0) << what;
      EXPECT_GT(c.mirrorMatch, 0.9) << what;
      // A light below the ship reaches every upper face through the inward
      // normals; one at the ship's own centre reaches the sloped ones.
      double share = light == Light::BelowShip ? 0.6 : 0.3;
      EXPECT_GT(double(c.bright) / c.pixels, share) << what << ": mostly dark";
    }
  }
}

TEST_F(ModelsGL, TheShipTurnsWithItsHeading) {
  // Heading 90 points the nose to -x: the picture is then symmetric about the
  // centre row instead of the centre column.
  for (int m = 0; m < 7; ++m) {
    Clear();
    SpaceView(View{}, 0, 0);
    DrawShipInSpace(lists[m], m, 0, 0, 90, Light::BelowShip);
    std::vector<uint8_t> rgb = context->ReadPixels();
    int rowsMatched = 0, covered = 0;
    auto on = [&](int x, int y) {
      const uint8_t* p = &rgb[(size_t(y) * kWidth + size_t(x)) * 3];
      return p[0] > 8 || p[1] > 8 || p[2] > 8;
    };
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        if (!on(x, y)) continue;
        ++covered;
        int my = kHeight - 1 - y;
        if (on(x, my)) ++rowsMatched;
      }
    ASSERT_GT(covered, 0) << ModelPath(m);
    EXPECT_GT(double(rowsMatched) / covered, 0.9) << ModelPath(m);
  }
}

TEST_F(ModelsGL, TheAsteroidIsALitRockOfItsSize) {
  Clear();
  SpaceView(View{}, 0, 0);
  DrawAsteroidInSpace(lists[kAsteroid], 0, 0, 0.5f);
  Coverage c = Measure(context->ReadPixels(), LitLevel(kAsteroid));
  // Radius about 0.5 world units: about 10 pixels.
  EXPECT_GT(c.pixels, 150);
  EXPECT_LT(c.pixels, 900);
  ASSERT_GT(c.pixels, 0);
  EXPECT_NEAR(c.sumX / c.pixels, kWidth / 2.0, 4.0);
  EXPECT_GT(double(c.bright) / c.pixels, 0.5) << "mostly dark";
}

// The contact sheet: the top two rows show the models from above as space
// draws them (magnified 16 times), the lower two the same models in a
// three-quarter view.
TEST_F(ModelsGL, ContactSheet) {
  Clear();
  const int cellW = kWidth / 4, cellH = kHeight / 4;
  for (int m = 0; m < kModels; ++m) {
    int column = m % 4, row = m / 4;
    View top{column * cellW, kHeight - (row + 1) * cellH, cellW, cellH, 16};
    SpaceView(top, 0, 0);
    if (m == kAsteroid)
      DrawAsteroidInSpace(lists[m], 0, 0, 0.5f);
    else
      DrawShipInSpace(lists[m], m, 0, 0, 0, Light::BelowShip);
    View side{column * cellW, kHeight - (row + 3) * cellH, cellW, cellH, 1};
    DrawThreeQuarter(lists[m], m, side);
  }
  std::vector<uint8_t> rgb = context->ReadPixels();
  int lit = 0;
  for (size_t i = 0; i < rgb.size(); i += 3)
    lit += (rgb[i] > 40 || rgb[i + 1] > 40 || rgb[i + 2] > 40);
  EXPECT_GT(lit, kWidth * kHeight / 40);
  EXPECT_TRUE(WritePng("/tmp/models_sheet.png", kWidth, kHeight, rgb));
}

}  // namespace
