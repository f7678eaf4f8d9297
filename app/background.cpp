#include "app/background.h"

#include <GL/gl.h>

#include "app/game_state.h"
#include "app/startup.h"

namespace {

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

}  // namespace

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
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_LIGHTING);
  glEnable(GL_TEXTURE_2D);
  glDisable(GL_BLEND);
  glPopMatrix();
}
