#include "app/logo.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

#include "app/game_state.h"
#include "app/main_loop.h"
#include "app/startup.h"
#include "assets/random.h"
#include "menu/menu.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "services/music.h"
#include "services/settings.h"

// Owned by the logo transition; reset when it restarts.
uint8_t transitionStage = 0;

namespace {

constexpr int kTransitionParticles = 15000;
constexpr double kPi = 3.14159265358979323846;

struct TTransitionParticle {
  float x, y, z;
  float vx, vy, vz;
  float life;
};

// The explosion's particles and their vertex arrays: preallocated, filled at
// start-up and at each restart; transitionCount 0 means emptied (the menu
// runs). The arrays are rebuilt every logo frame and drawn in one call.
TTransitionParticle transitionParticles[kTransitionParticles];
int transitionCount = 0;
float quadVertices[kTransitionParticles * 4 * 3];
float quadTexCoords[kTransitionParticles * 4 * 2];
float quadColours[kTransitionParticles * 4 * 4];

// 2 while the closing chord is still to be played, 1 once it played.
uint32_t transitionSoundMark = 2;

GLUquadric* sphereQuadric = nullptr;

bool SkipKeyDown() { return keys[27] || keys[32] || keys[13]; }

void Quad(float x0, float y0, float x1, float y1, float z = 0) {
  glBegin(GL_QUADS);
  glTexCoord2f(0, 0);
  glVertex3f(x0, y0, z);
  glTexCoord2f(1, 0);
  glVertex3f(x1, y0, z);
  glTexCoord2f(1, 1);
  glVertex3f(x1, y1, z);
  glTexCoord2f(0, 1);
  glVertex3f(x0, y1, z);
  glEnd();
}

void DrawCore(float t) {
  glBindTexture(GL_TEXTURE_2D, sharedTextures.particle);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glRotatef(40, 0, 0, 1);
  // The core implodes, then swells again; it fades out over the first two
  // seconds so that it never covers the scene as a flat white disc.
  glColor4f(0.85f, 0.9f, 1, 0.5f * std::fmax(0.0f, 1 - t / 2000));
  glDisable(GL_TEXTURE_2D);
  if (!sphereQuadric) sphereQuadric = gluNewQuadric();
  gluSphere(sphereQuadric, std::fabs(0.6f - t / 1500), 32, 32);
  glEnable(GL_TEXTURE_2D);
  // Streaks flying away from the core.
  glColor4f(0.4f, 0.75f, 0.8f, 1 - t / 350);
  const float z = -std::sqrt(t);
  for (int k = 0; k < 7; ++k) {
    const float s = 2 * std::sin(float(k)), c = 2 * std::cos(float(k));
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex3f(-s, -c, z);
    glTexCoord2f(1, 0);
    glVertex3f(s, -c, z);
    glTexCoord2f(1, 1);
    glVertex3f(s, c, z);
    glTexCoord2f(0, 1);
    glVertex3f(-s, c, z);
    glEnd();
  }
}

// Moves every particle by one frame and writes its quad into the arrays.
void StepParticles(float t) {
  const float lifeRate = t <= 3000 ? 0.0008f / 2.5f : 0.0003f / 2.5f;
  for (int i = 0; i < transitionCount; ++i) {
    TTransitionParticle& p = transitionParticles[i];
    const bool spiral = i % 3 == 0;
    p.x += p.vx * frameTime / (spiral ? 10 : 20);
    p.y += p.vy * frameTime / (spiral ? 50 : 40);
    p.z += p.vz * frameTime / 50;
    p.vx *= 0.9975f;
    p.vy *= 0.9975f;
    p.vz *= 0.9975f;
    p.life -= frameTime * lifeRate + float(random(100)) / 1000000;
    if (!(p.life > 0)) {
      p.x = p.y = p.z = 0;
      p.life = 1.2f;
    }

    float* v = &quadVertices[i * 12];
    const float corners[4][2] = {{-0.12f, -0.12f}, {0.12f, -0.12f}, {0.12f, 0.12f}, {-0.12f, 0.12f}};
    for (int c = 0; c < 4; ++c) {
      v[c * 3 + 0] = p.x + corners[c][0];
      v[c * 3 + 1] = p.y + corners[c][1];
      v[c * 3 + 2] = p.z;
    }
    // Even particles use the left half of the sprite, odd ones the right.
    const float s0 = (i % 2 == 0) ? 0.0f : 0.5f, s1 = s0 + 0.5f;
    float* tc = &quadTexCoords[i * 8];
    const float st[8] = {s0, 0, s1, 0, s1, 1, s0, 1};
    for (int k = 0; k < 8; ++k) tc[k] = st[k];
    float r = 0.085f, g = 0.095f, b = 0.145f, a = p.life / 9;
    if (spiral) {
      r = 0.08f;
      g = 0.12f;
      b = 0.22f + float(i) / 1000000;
      a = p.life / 3;
    }
    float* col = &quadColours[i * 16];
    for (int c = 0; c < 4; ++c) {
      col[c * 4 + 0] = r;
      col[c * 4 + 1] = g;
      col[c * 4 + 2] = b;
      col[c * 4 + 3] = a;
    }
  }
}

void DrawParticles() {
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, quadVertices);
  glTexCoordPointer(2, GL_FLOAT, 0, quadTexCoords);
  glColorPointer(4, GL_FLOAT, 0, quadColours);
  glDrawArrays(GL_QUADS, 0, transitionCount * 4);
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
}

void DrawName(float t) {
  const float since = t - 1800;
  glTranslatef(0, 4.5f, 0);
  // A dark band behind the name, then the name zooming in from large copies.
  glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
  glColor4f(since / 1000, since / 1000, since / 1000, since / 1200);
  glBindTexture(GL_TEXTURE_2D, sharedTextures.particle);
  Quad(-3.65f, -0.5f, 3.85f, 1.5f);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glColor4f(0.5f, 0.5f, 1, since / 1800);
  glBindTexture(GL_TEXTURE_2D, logoTexture);
  for (int k = 0; k < 7; ++k) {
    const float scale = float(k) * 15 / (since / 5) + 2;
    glPushMatrix();
    glScalef(scale, scale, 1);
    Quad(-0.8f, 0, 0.8f, 1.2f);
    glPopMatrix();
  }
}

void PlayClosingSounds(float t) {
  if (!soundEnabled) return;
  if (t > 6800)
    BASS_SamplePlayEx(introSample, 24000, -1, int(soundVolume * (t - 6800) / 7 / 100), -101, false);
  if (t > 6700 && transitionSoundMark == 2) {
    transitionSoundMark = 1;
    BASS_SamplePlayEx(introSample, 0, -1, soundVolume * 85 / 100, -101, false);
  }
}

void EndTransition() {
  if (logoTexture) glDeleteTextures(1, &logoTexture);
  logoTexture = 0;
  transitionCount = 0;
  keys[27] = keys[32] = keys[13] = 0;
  menuState = kMainMenu;
  flashLevel = 1;  // the menu starts from a full white flash
  menuSelection = 0;
  // The samples stay loaded: the transition plays them again after the end
  // credits.
  if (soundEnabled) {
    BASS_SampleStop(introSample);
    BASS_SampleStop(explosionSample);
  }
}

// One frame of the explosion, the name and the closing sounds at time t.
void DrawTransition(uint32_t clock) {
  const float t = float(clock);
  glColor4f(0.2f, t / 80000 + 0.3f, t / 20000 + 0.4f, 0.2f - t / 42000);
  glPushMatrix();
  glTranslatef(0, 0, 5);
  glRotatef(20, 0, 0, 1);
  glBindTexture(GL_TEXTURE_2D, sharedTextures.nebula);
  Quad(-15, -15, 15, 15);
  glPopMatrix();
  glDisable(GL_DEPTH_TEST);

  glPushMatrix();
  DrawCore(t);
  if (clock < 2000) transitionSoundMark = 2;
  if (clock > 0 && transitionCount > 0) {
    glBindTexture(GL_TEXTURE_2D, sharedTextures.particle);
    StepParticles(t);
    DrawParticles();
  }
  glPopMatrix();

  glBindTexture(GL_TEXTURE_2D, sharedTextures.explosion);
  glColor4f(0.6f, 0.8f, 1, 0.4f - t / 10000);
  glPushMatrix();
  glRotatef(2 * t, 0, 0, 1);
  glScalef(t / 240, t / 240, 1);
  Quad(-1, -1, 1, 1);
  glPopMatrix();

  if (clock > 1800) DrawName(t);

  glDisable(GL_BLEND);
  if (clock > 6800) flashLevel = (t - 6800) / 700;
  PlayClosingSounds(t);

}

}  // namespace

void FillTransitionParticles() {
  transitionCount = kTransitionParticles;
  for (int i = 0; i < kTransitionParticles; ++i) {
    TTransitionParticle& p = transitionParticles[i];
    p.x = p.y = p.z = 0;
    const double a = random(360) / 180.0 * kPi;
    p.vz = float(random(50) / 10.0 * 0.01);
    if (i % 3 != 0) {
      const double r1 = 26 + random(486), r2 = 26 + random(486);
      const double spread = std::cos(p.vz * 20 * kPi) / 5;
      p.vx = float(std::sin(a) * spread * r1 / 511);
      p.vy = float(std::cos(a) * spread * r2 / 511);
    } else {
      const double s = a / 50 + i / 800.0 * kPi;
      const double k = std::trunc(i / 1600.0 + a);
      p.vx = float(std::sin(s) * 0.0022 * k * a / kPi);
      p.vy = float(std::cos(s) * 0.0022 * k * a / kPi);
    }
    p.life = float(random(101)) / 100 + 1;
  }
}

void LogoFrame() {
  const uint32_t clock = gameClock;
  pointerX = 20;
  pointerY = 15;
  pointerYUp = 15;

  glTranslatef(0, 0, -20);
  glDisable(GL_LIGHTING);
  glEnable(GL_BLEND);
  glEnable(GL_TEXTURE_2D);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  if (transitionStage < 5) {
    // The first frames after start are plain black.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    transitionStage += 1;
    glDisable(GL_BLEND);
  } else {
    DrawTransition(clock);
  }
  if (SkipKeyDown() || clock > 7500) EndTransition();
}

void RestartLogoTransition() {
  RenderLogoTexture();
  keys[27] = 0;
  FillTransitionParticles();
  if (soundEnabled) PlayStartupJingle(false);
  menuState = kLogoTransition;
  transitionStage = 5;
  startTick = TickCount() - 1000;
  gameClock = 1000;
}

// The end credits are reached only from the end of the campaign script.
void EndCreditsFrame() {}
