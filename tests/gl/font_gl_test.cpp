// The 3D text font under a real OpenGL context: glyph metrics, centring,
// Czech letters, the glow variants, lighting of the extruded glyphs, a font
// file that is missing or broken, and a sample picture of the loading screen.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <string>

#include "assets/codepage.h"
#include "assets/trig.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/png_file.h"
#include "services/text_draw.h"
#include "support/gl_context.h"
#include "support/temp_folder.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
// Pixel tests draw under an orthographic view in pixels, the text's origin
// at (kOriginX, kOriginY) from the lower left, one unit kScale pixels long.
constexpr float kScale = 64;
constexpr float kOriginX = 400;
constexpr float kOriginY = 250;

std::string Cp(const char* utf8) { return Cp1250FromUtf8(utf8); }
const GlyphMetrics& Metrics(char c) { return glyphMetrics[uint8_t(c)]; }

// Where a drawing put light pixels, in the view's pixel units (x right, y up,
// pixel centres at +0.5).
struct Ink {
  long count = 0;
  float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
  double brightness = 0;   // mean red level of the inked pixels, 0..255
  std::vector<bool> mask;  // kWidth x kHeight, row 0 at the bottom
};

Ink ReadInk(const GLTestContext& context) {
  std::vector<uint8_t> rgb = context.ReadPixels();
  Ink ink;
  ink.mask.assign(size_t(kWidth) * kHeight, false);
  for (int row = 0; row < kHeight; ++row) {
    for (int x = 0; x < kWidth; ++x) {
      uint8_t level = rgb[(size_t(row) * kWidth + x) * 3];
      if (level < 8) continue;
      int y = kHeight - 1 - row;
      ink.mask[size_t(y) * kWidth + x] = true;
      ++ink.count;
      ink.brightness += level;
      ink.left = std::min(ink.left, float(x));
      ink.right = std::max(ink.right, float(x + 1));
      ink.bottom = std::min(ink.bottom, float(y));
      ink.top = std::max(ink.top, float(y + 1));
    }
  }
  if (ink.count) ink.brightness /= double(ink.count);
  return ink;
}

// Expected ink box of a text drawn plainly at the origin, from the metrics,
// in units.
struct Box {
  float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
};

Box MetricsBox(std::string_view text, float spacing = 0) {
  Box box;
  float pen = 0;
  for (char c : text) {
    const GlyphMetrics& m = glyphMetrics[uint8_t(c)];
    if (m.blackBoxX > 0) {
      box.left = std::min(box.left, pen + m.originX);
      box.right = std::max(box.right, pen + m.originX + m.blackBoxX);
      box.top = std::max(box.top, m.originY);
      box.bottom = std::min(box.bottom, m.originY - m.blackBoxY);
    }
    pen += m.advanceX + spacing;
  }
  return box;
}

float AdvanceOf(std::string_view text) {
  float sum = 0;
  for (char c : text) sum += glyphMetrics[uint8_t(c)].advanceX;
  return sum;
}

class FontGL : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    context = new GLTestContext(kWidth, kHeight);
    BuildTrigTables();
  }
  static void TearDownTestSuite() {
    DeleteFont();
    delete context;
    context = nullptr;
  }

  void SetUp() override {
    ASSERT_TRUE(context->ok()) << "no OpenGL context (is there a display?)";
    if (fontLists == 0 || Metrics('A').advanceX == 0) {
      SetGameRoot(HALVORA_GAME_DIR);
      ForgetFolderListings();
      ASSERT_TRUE(FileExists("font.ttf")) << HALVORA_GAME_DIR "/font.ttf is missing";
      ClearMessageBoxLog();
      auto start = std::chrono::steady_clock::now();
      BuildFont();
      buildMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
      ASSERT_TRUE(MessageBoxLog().empty()) << MessageBoxLog().front();
    }
    ASSERT_NE(fontLists, 0u);
    textCopies = 5;
  }
  void TearDown() override { textCopies = 5; }

  // Clears to black and sets the pixel view with the origin at the text's
  // place; draws white, unlit, with no depth test unless `setup` changes it.
  static void BeginPixelView() {
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, kWidth, 0, kHeight, -1000, 1000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(kOriginX, kOriginY, 0);
    glScalef(kScale, kScale, kScale);
    glColor3f(1, 1, 1);
  }

  static Ink Draw(const std::function<void()>& draw) {
    BeginPixelView();
    draw();
    glFinish();
    return ReadInk(*context);
  }

  // A unit position along x or y of the pixel view.
  static float PixelX(float units) { return kOriginX + units * kScale; }
  static float PixelY(float units) { return kOriginY + units * kScale; }

  static GLTestContext* context;
  static double buildMs;
};

GLTestContext* FontGL::context = nullptr;
double FontGL::buildMs = 0;

// Pixel edges may differ from the exact outline by the rasteriser's rounding.
constexpr float kPixelSlack = 1.5f;

void ExpectInkMatches(const Ink& ink, const Box& box, float shiftX, float shiftY,
                      const std::string& what) {
  ASSERT_GT(ink.count, 0) << what;
  EXPECT_NEAR(ink.left, kOriginX + (box.left + shiftX) * kScale, kPixelSlack) << what;
  EXPECT_NEAR(ink.right, kOriginX + (box.right + shiftX) * kScale, kPixelSlack) << what;
  EXPECT_NEAR(ink.top, kOriginY + (box.top + shiftY) * kScale, kPixelSlack) << what;
  EXPECT_NEAR(ink.bottom, kOriginY + (box.bottom + shiftY) * kScale, kPixelSlack) << what;
}

TEST_F(FontGL, MetricsAreInEmUnitsWithACellAboutOneHigh) {
  std::printf("font build: %.1f ms\n", buildMs);
  RecordProperty("font_build_ms", std::to_string(buildMs));

  // Letters and signs the game's texts use, Czech ones among them.
  const std::string letters = "AHMWgjxy0.!" + Cp("čďěňřšťůžýáéíúóČĎŇŘŠŤŮŽÝÁÉÍÚÓ€„“…–");
  for (char c : letters) {
    const GlyphMetrics& m = glyphMetrics[uint8_t(c)];
    SCOPED_TRACE(Utf8FromCp1250(std::string(1, c)));
    EXPECT_GT(m.advanceX, 0.1f);
    EXPECT_LT(m.advanceX, 1.2f);
    EXPECT_EQ(m.advanceY, 0);
    EXPECT_GT(m.blackBoxX, 0);
    EXPECT_LE(m.blackBoxX, m.advanceX * 1.2f);
    EXPECT_GT(m.blackBoxY, 0);
    EXPECT_GT(m.originY, -0.3f);  // the box's top is above the descender line
  }
  // Cap height and the full cell: from the top of a capital with a caron to
  // the bottom of a descender is about one unit.
  EXPECT_NEAR(Metrics('H').blackBoxY, 0.66f, 0.1f);
  const GlyphMetrics& g = Metrics('g');
  const GlyphMetrics& capC = glyphMetrics[uint8_t(Cp("Č")[0])];
  float cell = capC.originY - (g.originY - g.blackBoxY);
  EXPECT_GT(cell, 0.9f);
  EXPECT_LT(cell, 1.3f);

  // A blank has an advance and no box; bytes with no glyph have nothing.
  EXPECT_GT(Metrics(' ').advanceX, 0.15f);
  EXPECT_EQ(Metrics(' ').blackBoxX, 0);
  for (int byte : {0, 10, 0x81, 0x98, 255}) {
    const GlyphMetrics& m = glyphMetrics[byte];
    SCOPED_TRACE(byte);
    EXPECT_EQ(m.blackBoxX, 0);
    EXPECT_EQ(m.blackBoxY, 0);
    EXPECT_EQ(m.originX, 0);
    EXPECT_EQ(m.originY, 0);
    EXPECT_EQ(m.advanceX, 0);
    EXPECT_EQ(m.advanceY, 0);
  }
}

TEST_F(FontGL, PlainTextLandsWhereTheMetricsSayAndMovesThePen) {
  for (const std::string& text : {std::string("H"), std::string("Loading..."), Cp("Načítám...")}) {
    Ink ink = Draw([&] { DrawTextPlain(text); });
    ExpectInkMatches(ink, MetricsBox(text), 0, 0, Utf8FromCp1250(text));
  }
  // After drawing, the matrix stands behind the text: "AB" drawn as "A" then
  // "B" gives the same picture.
  Ink whole = Draw([] { DrawTextPlain("AB"); });
  Ink parts = Draw([] {
    DrawTextPlain("A");
    DrawTextPlain("B");
  });
  EXPECT_EQ(whole.mask, parts.mask);
}

TEST_F(FontGL, CentredTextIsShiftedByHalfTheSumOfBlackBoxWidths) {
  struct Case {
    std::string text;
    // Whether the ink itself comes out centred. Only the glyphs' side
    // bearings set it off then, a few hundredths of an em each; blanks and
    // dots (wide advance, small box) push it further right by design of the
    // centring width.
    bool inkCentred;
  };
  const Case cases[] = {{"H", true},
                        {"W", true},
                        {"Loading", true},
                        {Cp("Načítám"), true},
                        {Cp("Žluťoučký"), true},
                        {"Loading...", false},
                        {Cp("Uložit hru"), false}};
  for (const Case& c : cases) {
    std::string what = Utf8FromCp1250(c.text);
    float w = TextWidth(c.text);
    float expectedW = 0;
    for (char ch : c.text) expectedW += glyphMetrics[uint8_t(ch)].blackBoxX;
    EXPECT_FLOAT_EQ(w, expectedW) << what;
    Ink ink = Draw([&] { DrawText(c.text); });
    ExpectInkMatches(ink, MetricsBox(c.text), -w / 2, 0, what);
    if (c.inkCentred) {
      float centre = (ink.left + ink.right) / 2;
      EXPECT_NEAR(centre, kOriginX, 0.06f * (ink.right - ink.left) + kPixelSlack) << what;
    }
  }
  // One character: shifted left by half its box, so its box is centred on
  // the glyph's own left bearing.
  const GlyphMetrics& m = Metrics('O');
  Ink o = Draw([] { DrawText("O"); });
  EXPECT_NEAR((o.left + o.right) / 2, PixelX(m.originX), 1.0f);

  // Nothing to draw, nothing moved.
  Ink empty = Draw([] {
    DrawText("");
    DrawTextPlain("I");
  });
  Ink plain = Draw([] { DrawTextPlain("I"); });
  EXPECT_EQ(empty.mask, plain.mask);
}

TEST_F(FontGL, CzechLettersAreTheirBaseLetterWithAMarkAbove) {
  struct Pair {
    const char* base;
    const char* accented;
  };
  const Pair pairs[] = {{"c", "č"}, {"e", "ě"}, {"s", "š"}, {"z", "ž"}, {"r", "ř"}, {"n", "ň"},
                        {"a", "á"}, {"e", "é"}, {"y", "ý"}, {"u", "ú"}, {"u", "ů"}, {"C", "Č"},
                        {"S", "Š"}, {"Z", "Ž"}, {"R", "Ř"}, {"E", "É"}};
  for (const Pair& p : pairs) {
    SCOPED_TRACE(std::string(p.base) + " / " + p.accented);
    std::string accented = Cp(p.accented);
    ASSERT_EQ(accented.size(), 1u);
    Ink base = Draw([&] { DrawTextPlain(p.base); });
    Ink marked = Draw([&] { DrawTextPlain(accented); });
    ASSERT_GT(base.count, 100);
    EXPECT_GT(marked.count, base.count + 20);
    EXPECT_GT(marked.top, base.top + 5);
    // Up to the base letter's top the two are the same shape (so the byte
    // really picked its own letter, not another code page's).
    long same = 0, either = 0;
    for (int y = 0; y < int(base.top); ++y)
      for (int x = 0; x < kWidth; ++x) {
        bool a = base.mask[size_t(y) * kWidth + x], b = marked.mask[size_t(y) * kWidth + x];
        same += a && b;
        either += a || b;
      }
    EXPECT_GT(double(same) / double(either), 0.9);
  }
}

TEST_F(FontGL, Byte255DrawsNothingAndTakesNoRoom) {
  Ink alone = Draw([] { DrawTextPlain("\xff"); });
  EXPECT_EQ(alone.count, 0);
  Ink centred = Draw([] { DrawText("\xff\xff"); });
  EXPECT_EQ(centred.count, 0);
  // Inside a text it neither draws nor moves the pen nor changes the centring.
  const std::string between = std::string("A") + char(0xFF) + "B";
  Ink with = Draw([&] { DrawText(between); });
  Ink without = Draw([] { DrawText("AB"); });
  EXPECT_EQ(with.mask, without.mask);
  EXPECT_EQ(TextWidth(between), TextWidth("AB"));
}

TEST_F(FontGL, GlowDrawsEachCopyOnACircleAndKeepsTheMatrix) {
  const float radius = 0.25f;  // 16 pixels
  const Box h = MetricsBox("H");

  textCopies = 1;  // one copy: straight above by the radius
  Ink once = Draw([&] { DrawTextGlow("H", radius); });
  ExpectInkMatches(once, h, 0, radius, "one copy");
  Ink plain = Draw([] { DrawTextPlain("H"); });
  EXPECT_EQ(once.count, plain.count);

  Ink onceCentred = Draw([&] { DrawTextGlowCentred("H", radius); });
  ExpectInkMatches(onceCentred, h, -TextWidth("H") / 2, radius, "one centred copy");

  textCopies = 4;  // up, right, down, left
  Ink four = Draw([&] { DrawTextGlow("H", radius); });
  ExpectInkMatches(four, Box{h.left - radius, h.right + radius, h.bottom - radius, h.top + radius},
                   0, 0, "four copies");

  // The copies leave the matrix as it was; the centred one keeps its shift.
  for (int copies : {1, 5}) {
    textCopies = uint8_t(copies);
    GLfloat before[16], after[16];
    BeginPixelView();
    glGetFloatv(GL_MODELVIEW_MATRIX, before);
    DrawTextGlow("Hello", 0.1f);
    glGetFloatv(GL_MODELVIEW_MATRIX, after);
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(after[i], before[i]) << copies << " copies";
    DrawTextGlowCentred("Hello", 0.1f);
    glGetFloatv(GL_MODELVIEW_MATRIX, after);
    EXPECT_NEAR(after[12], before[12] - TextWidth("Hello") / 2 * kScale, 1e-3f);
  }

  textCopies = 0;  // no copies at all
  Ink none = Draw([] { DrawTextGlow("H", 0.1f); });
  EXPECT_EQ(none.count, 0);
}

TEST_F(FontGL, SpacedTextIsCentredWithTheExtraRoomBetweenGlyphs) {
  const float spacing = 0.25f;
  for (const std::string& text : {std::string("HH"), Cp("Uloženo - Saved")}) {
    std::string what = Utf8FromCp1250(text);
    Ink ink = Draw([&] { DrawTextSpaced(text, spacing); });
    float shift = -(TextWidth(text) + spacing * float(text.size() - 1)) / 2;
    ExpectInkMatches(ink, MetricsBox(text, spacing), shift, 0, what);
  }
  // The pen ends behind the text and the spacing after its last glyph.
  GLfloat before[16], after[16];
  BeginPixelView();
  glGetFloatv(GL_MODELVIEW_MATRIX, before);
  DrawTextSpaced("HH", spacing);
  glGetFloatv(GL_MODELVIEW_MATRIX, after);
  float expected = (AdvanceOf("HH") + 2 * spacing - (TextWidth("HH") + spacing) / 2) * kScale;
  EXPECT_NEAR(after[12] - before[12], expected, 1e-3f);
}

// The glyphs are solids: seen from any side with a light behind the viewer,
// the side facing the viewer is drawn (front-facing winding) and lit (outward
// normals), with back faces culled as the game does.
TEST_F(FontGL, ExtrudedGlyphsAreLitFromEverySide) {
  struct View {
    const char* name;
    float angle, x, y;  // rotation of the glyph
  };
  const View views[] = {{"front", 0, 0, 1},
                        {"back", 180, 0, 1},
                        {"top", 90, 1, 0},
                        {"bottom", -90, 1, 0},
                        {"right side", -90, 0, 1}};
  for (const View& v : views) {
    SCOPED_TRACE(v.name);
    Ink ink = Draw([&] {
      glEnable(GL_DEPTH_TEST);
      glEnable(GL_CULL_FACE);
      glEnable(GL_LIGHTING);
      glEnable(GL_LIGHT0);
      glEnable(GL_NORMALIZE);
      glPushMatrix();
      glLoadIdentity();
      const GLfloat towardViewer[4] = {0, 0, 1, 0};
      const GLfloat white[4] = {1, 1, 1, 1};
      const GLfloat black[4] = {0, 0, 0, 1};
      glLightfv(GL_LIGHT0, GL_POSITION, towardViewer);
      glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
      glLightModelfv(GL_LIGHT_MODEL_AMBIENT, black);
      glPopMatrix();
      glRotatef(v.angle, v.x, v.y, 0);
      // Scaled up so that even the 0.2 deep side shows many pixels.
      glScalef(3, 3, 3);
      glTranslatef(-0.3f, -0.3f, 0.1f);
      DrawTextPlain("O");
      glDisable(GL_LIGHTING);
      glDisable(GL_LIGHT0);
      glDisable(GL_NORMALIZE);
    });
    EXPECT_GT(ink.count, 1000);
    EXPECT_GT(ink.brightness, 120.0);  // lit faces are near 0.8 x 255
  }
}

TEST_F(FontGL, AMissingOrBrokenFontFileIsReportedAndTextDrawsNothing) {
  struct Case {
    const char* name;
    bool write;
    std::string content;
  };
  const Case cases[] = {
      {"missing", false, ""}, {"not a font", true, std::string(4000, 'x')}, {"empty", true, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      TempGameFolder game;
      if (c.write) game.Write("font.ttf", c.content);
      ClearMessageBoxLog();
      BuildFont();
      ASSERT_EQ(MessageBoxLog().size(), 1u);
      EXPECT_EQ(MessageBoxLog()[0],
                "Font: Nelze načíst písmo font.ttf - Cannot load the font font.ttf");
      EXPECT_EQ(TextWidth("Hello"), 0);
      EXPECT_EQ(Metrics('H').advanceX, 0);
      Ink ink = Draw([] {
        DrawText("Hello");
        DrawTextPlain("Hello");
        DrawTextGlowCentred("Hello", 0.1f);
        DrawTextSpaced("Hello", 0.1f);
      });
      EXPECT_EQ(ink.count, 0);
    }
    DeleteFont();  // the next test builds the real font again
  }
  // Never built (or deleted): drawing is harmless.
  EXPECT_EQ(fontLists, 0u);
  Ink ink = Draw([] { DrawText("Hello"); });
  EXPECT_EQ(ink.count, 0);
}

// A picture of the loading screen's texts and a lit menu-like line, for
// looking at the letters: testing::TempDir() + "font_sample.png".
TEST_F(FontGL, SampleScreenshot) {
  glViewport(0, 0, kWidth, kHeight);
  glClearColor(0.02f, 0.03f, 0.06f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(45, double(kWidth) / kHeight, 0.1, 200);
  glMatrixMode(GL_MODELVIEW);

  // The loading screen: flat white at alpha 0.7, z = -20.
  glDisable(GL_LIGHTING);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glColor4f(1, 1, 1, 0.7f);
  glLoadIdentity();
  glTranslatef(0, 3, -20);
  DrawText("Loading...");
  glTranslatef(5, 2, 0);
  DrawText(Cp("Načítám..."));
  glDisable(GL_BLEND);

  // Lit and turned a little, so the depth of the letters shows.
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glEnable(GL_NORMALIZE);
  glEnable(GL_COLOR_MATERIAL);
  glLoadIdentity();
  const GLfloat light[4] = {-0.4f, 0.6f, 1, 0};
  const GLfloat ambient[4] = {0.25f, 0.25f, 0.25f, 1};
  glLightfv(GL_LIGHT0, GL_POSITION, light);
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
  glColor3f(0.6f, 0.8f, 1);
  glTranslatef(0, -1.5f, -20);
  glRotatef(-20, 0, 1, 0);
  glRotatef(15, 1, 0, 0);
  glScalef(1.0f, 1.0f, 1.0f);
  DrawText(Cp("Žluťoučký kůň úpěl ďábelské ódy"));
  glLoadIdentity();
  glTranslatef(0, -5, -20);
  glScalef(0.8f, 0.8f, 0.8f);
  glColor3f(0.9f, 0.75f, 0.5f);
  DrawText(Cp("Uložit hru - Načíst hru - Nastavení - ĚŠČŘŽÝÁÍÉ"));
  glDisable(GL_LIGHTING);
  glDisable(GL_LIGHT0);
  glDisable(GL_NORMALIZE);
  glDisable(GL_COLOR_MATERIAL);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glFinish();

  std::vector<uint8_t> rgb = context->ReadPixels();
  long lit = 0;
  for (size_t i = 0; i < rgb.size(); i += 3) lit += rgb[i] > 100 || rgb[i + 2] > 100;
  EXPECT_GT(lit, 5000);
  std::string file = testing::TempDir() + "font_sample.png";
  EXPECT_TRUE(WritePng(file, kWidth, kHeight, rgb)) << file;
  std::printf("sample picture: %s\n", file.c_str());
}

}  // namespace
