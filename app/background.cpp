#include "app/background.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <vector>

#include "app/game_state.h"
#include "app/main_loop.h"
#include "app/startup.h"
#include "assets/gl_utils.h"
#include "assets/random.h"
#include "assets/textures.h"
#include "services/settings.h"
#include "space/particles.h"

namespace {

// Owned by the background: made at start-up, freed at shut-down.
TPartOBJ backgroundSmoke;
// The starfield at the 0.3 strength it is drawn with, so that both layers
// go in one pass with two texture units (each layer is a full-screen fill,
// the most expensive thing the menu draws). 0 = draw the layers one by one.
uint32_t dimStarfield = 0;

// Texture coordinates of the nebula layer at a point (x, y) of its quad: the
// quad (-1.8, -1.6)-(1.8, 1.6) spans one repeat, shifted by the offsets.
float NebulaS(float x, float o) { return o + (x + 1.8f) / 3.6f; }
float NebulaT(float y, float p) { return (1 - p) - (y + 1.6f) / 3.2f; }

void NebulaLayer(float offsetX, float offsetY) {
  const float o = offsetY / 2, p = offsetX / 2;
  if (menuState == kMainMenu)
    glColor4f(0.1f, 0.5f, 1, 1);
  else
    glColor4f(0.5f, 1, 1, 0.7f);
  glBindTexture(GL_TEXTURE_2D, sharedTextures.nebula);
  glBegin(GL_QUADS);
  glTexCoord2f(o, 1 - p);
  glVertex3f(-1.8f, -1.6f, 0);
  glTexCoord2f(o + 1, 1 - p);
  glVertex3f(1.8f, -1.6f, 0);
  glTexCoord2f(o + 1, -p);
  glVertex3f(1.8f, 1.6f, 0);
  glTexCoord2f(o, -p);
  glVertex3f(-1.8f, 1.6f, 0);
  glEnd();
}

void StarLayer(float offsetX, float offsetY) {
  const float s = offsetY / 3, t = offsetX / 3;
  glColor4f(1, 1, 1, 0.3f);
  glBindTexture(GL_TEXTURE_2D, sharedTextures.starfield);
  glBegin(GL_QUADS);
  glTexCoord2f(s, t);
  glVertex3f(-1.41f, -1.21f, 0);
  glTexCoord2f(s + 1, t);
  glVertex3f(1.41f, -1.21f, 0);
  glTexCoord2f(s + 1, t + 1);
  glVertex3f(1.41f, 1.21f, 0);
  glTexCoord2f(s, t + 1);
  glVertex3f(-1.41f, 1.21f, 0);
  glEnd();
}

// Both layers in one pass: the nebula modulated by its colour (already
// multiplied by its alpha) on unit 0, the dimmed starfield added on unit 1,
// added to the frame. The starfield's smaller quad covers the whole view, so
// it carries both layers' coordinates.
void CombinedLayers(float offsetX, float offsetY) {
  const float o = offsetY / 2, p = offsetX / 2;
  const float s = offsetY / 3, t = offsetX / 3;
  if (menuState == kMainMenu)
    glColor4f(0.1f, 0.5f, 1, 1);
  else
    glColor4f(0.5f * 0.7f, 0.7f, 0.7f, 1);
  glBlendFunc(GL_ONE, GL_ONE);
  glBindTexture(GL_TEXTURE_2D, sharedTextures.nebula);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glActiveTextureARB(GL_TEXTURE1_ARB);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, dimStarfield);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_ADD);
  const float corners[4][2] = {{-1.41f, -1.21f}, {1.41f, -1.21f}, {1.41f, 1.21f}, {-1.41f, 1.21f}};
  const float stars[4][2] = {{s, t}, {s + 1, t}, {s + 1, t + 1}, {s, t + 1}};
  glBegin(GL_QUADS);
  for (int i = 0; i < 4; ++i) {
    glMultiTexCoord2fARB(GL_TEXTURE0_ARB, NebulaS(corners[i][0], o), NebulaT(corners[i][1], p));
    glMultiTexCoord2fARB(GL_TEXTURE1_ARB, stars[i][0], stars[i][1]);
    glVertex3f(corners[i][0], corners[i][1], 0);
  }
  glEnd();
  // Unit 1 back as start-up left it: enabled, replacing, no texture bound.
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTextureARB(GL_TEXTURE0_ARB);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
}

// Modes only: one new puff a frame at a random place, drifting with the scroll.
void SmokeLayer(float scrollX, float scrollY) {
  glBindTexture(GL_TEXTURE_2D, sharedTextures.smoke);
  backgroundSmoke.spread = 0.3f;
  backgroundSmoke.scale = 0.6f;
  SetEmitterColour(backgroundSmoke, 0, 0.58f, 0.57f, 0.5f);
  const float y = float(random(320)) / 100 - 1.6f;
  const float x = float(random(360)) / 100 - 1.8f;
  StartEmitterEx(backgroundSmoke, 0, 5, true, 90, 0, 0.01f, 0, y, x, false, false,
                 GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA, 30, 130);
  RunEmitter(backgroundSmoke, 0, frameTime, 0, 0, 0, 0, scrollY / 16, scrollX / 16);
}

}  // namespace

void InitBackgroundLayers() {
  if (!HasGLExtension("GL_ARB_multitexture") || !HasGLExtension("GL_ARB_texture_env_add")) return;
  DecodedImage image;
  if (!LoadJpegImage("tex\\background.jpg", image)) return;
  for (uint8_t& value : image.pixels) value = uint8_t((value * 3 + 5) / 10);
  dimStarfield = MakeMipmappedTexture(image.width, image.height,
                                      image.channels == 4 ? GL_RGBA : GL_RGB, GL_LINEAR, GL_LINEAR,
                                      image.pixels.data());
}

void FreeBackgroundLayers() {
  if (dimStarfield) glDeleteTextures(1, &dimStarfield);
  dimStarfield = 0;
}

bool BackgroundInOnePass() { return dimStarfield != 0; }

void InitBackgroundSmoke() {
  InitParticles(backgroundSmoke, 20, 30);
  backgroundSmoke.scale = 2.5f;
}

void FreeBackgroundSmoke() { FreeParticles(backgroundSmoke); }

void DrawBackgroundLayers(float scrollX, float scrollY, float offsetX, float offsetY) {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glDisable(GL_CULL_FACE);
  glEnable(GL_TEXTURE_2D);
  glPushMatrix();
  glTranslatef(0, 0, -2);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  if (dimStarfield) {
    CombinedLayers(offsetX, offsetY);
  } else {
    NebulaLayer(offsetX, offsetY);
    StarLayer(offsetX, offsetY);
  }
  if (menuState == kPlaying && backgroundEffects) SmokeLayer(scrollX, scrollY);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_LIGHTING);
  glEnable(GL_TEXTURE_2D);
  glDisable(GL_BLEND);
  glPopMatrix();
}
