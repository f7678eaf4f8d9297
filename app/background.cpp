#include "app/background.h"

#include <GL/gl.h>

#include "app/game_state.h"
#include "app/main_loop.h"
#include "app/startup.h"
#include "assets/random.h"
#include "services/settings.h"
#include "space/particles.h"

namespace {

// Owned by the background: made at start-up, freed at shut-down.
TPartOBJ backgroundSmoke;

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
  NebulaLayer(offsetX, offsetY);
  StarLayer(offsetX, offsetY);
  if (menuState == kPlaying && backgroundEffects) SmokeLayer(scrollX, scrollY);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_LIGHTING);
  glEnable(GL_TEXTURE_2D);
  glDisable(GL_BLEND);
  glPopMatrix();
}
