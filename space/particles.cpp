#include "space/particles.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "assets/random.h"
#include "services/settings.h"

static_assert(sizeof(TParticle) == 372, "particle record layout changed");

namespace {

bool ValidSlot(const TPartOBJ& object, int slot) {
  return slot >= 0 && slot < int(object.slotCount);
}

// Room in particles for `largestCount` requests at the maximum setting: the
// largest result of either count rule (count * 2, or 2 for tiny counts).
size_t PoolRoom(uint16_t largestCount) { return std::max<size_t>(size_t(largestCount) * 2, 2); }

// The shared part of both starts; `count` is already scaled by the setting.
void ArmSlot(TPartOBJ& object, int slot, uint8_t lifeSpread, uint8_t style, float startAlpha,
             float emitZ, float emitY, float emitX, bool restart, bool continuous,
             uint32_t blendDest, uint32_t blendSource, int count, uint16_t lifeBase) {
  std::vector<TParticle>& pool = object.pools[slot];
  // Resizing within the reserved room never reallocates.
  size_t size = std::min(size_t(std::max(count, 0)), pool.capacity());
  pool.resize(size);

  object.blendSource[slot] = blendSource;
  object.blendDest[slot] = blendDest;
  object.continuous[slot] = continuous ? 1 : 0;
  object.emitX[slot] = emitX;
  object.emitY[slot] = emitY;
  object.emitZ[slot] = emitZ;
  object.startAlpha[slot] = startAlpha;
  object.style[slot] = style;
  object.lifeBase[slot] = lifeBase;
  object.active[slot] = 1;

  for (TParticle& p : pool) {
    if (restart) {
      p.emitted = 0;
      p.life = float(random(lifeSpread));
      p.alpha = 0;
    } else if (!(p.alpha > 0)) {
      // Particles still on screen finish their flight; the rest wait for a
      // fresh delay before they are emitted again.
      p.emitted = 0;
      p.life = float(random(int(lifeSpread) * 20)) / 20.0f;
    }
  }
}

// Sends one particle off from the slot's emission point.
void Emit(TPartOBJ& object, int slot, TParticle& p, float fall, float velocityZ, float velocityY,
          float velocityX) {
  p.r = object.colourR[slot];
  p.g = object.colourG[slot];
  p.b = object.colourB[slot];
  // The jitter is always subtracted, so a burst leans slightly one way.
  float jitterX = (float(random(20)) / 1000.0f + 0.01f) * object.spread;
  float jitterY = (float(random(20)) / 1000.0f + 0.01f) * object.spread;
  float jitterZ = (float(random(20)) / 1000.0f + 0.01f) * object.spread;
  p.vx = velocityX - jitterX;
  p.vy = velocityY - jitterY;
  p.vz = velocityZ - jitterZ;
  p.fall = fall;
  p.x = object.emitX[slot];
  p.y = object.emitY[slot];
  p.z = object.emitZ[slot];
  p.life = float(random(20)) + float(object.lifeBase[slot]);
  uint16_t threshold = object.fadeThreshold[slot];
  p.threshold =
      threshold == kHalfLifeThreshold ? float(object.lifeBase[slot]) * 0.5f : float(threshold);
  // A threshold of 0 would divide by zero: such a particle simply goes out
  // in one step once its life is over.
  p.fadeStep = p.threshold > 0 ? p.life / p.threshold * 0.025f : 1.0f;
  p.alpha = object.startAlpha[slot];
  p.emitted = 1;
  for (int k = 0; k < kTrailLength; ++k) {
    p.trailX[k] = p.x;
    p.trailY[k] = p.y;
    p.trailZ[k] = p.z;
  }
}

void ShiftTrail(TParticle& p) {
  const size_t bytes = sizeof(float) * (kTrailLength - 1);
  std::memmove(&p.trailX[1], &p.trailX[0], bytes);
  std::memmove(&p.trailY[1], &p.trailY[0], bytes);
  std::memmove(&p.trailZ[1], &p.trailZ[0], bytes);
  p.trailX[0] = p.x;
  p.trailY[0] = p.y;
  p.trailZ[0] = p.z;
}

// The yaw argument rounded to whole degrees and negated, kept in one turn so
// that any float fits the 16-bit field.
int16_t StampedYaw(float yaw) {
  if (!std::isfinite(yaw)) return 0;
  return int16_t(-std::lround(std::fmod(double(yaw), 360.0)));
}

// Opacity of trail point k in the line and ribbon styles: the two ends fade
// to nothing.
float TrailAlpha(const TParticle& p, int k) {
  return (k == 0 || k == kTrailLength - 1) ? 0.0f : p.alpha;
}

void DrawSprite(const TParticle& p, float pitch) {
  glRotatef(float(p.yaw), 0, 1, 0);
  glRotatef(-pitch, 1, 0, 0);
  glColor4f(p.r, p.g, p.b, p.alpha);
  glBegin(GL_QUADS);
  glTexCoord2f(0, 0);
  glVertex3f(-0.15f, -0.15f, 0);
  glTexCoord2f(1, 0);
  glVertex3f(0.15f, -0.15f, 0);
  glTexCoord2f(1, 1);
  glVertex3f(0.15f, 0.15f, 0.01f);
  glTexCoord2f(0, 1);
  glVertex3f(-0.15f, 0.15f, 0.01f);
  glEnd();
}

void DrawStreak(const TParticle& p, size_t index) {
  const int oldest = kTrailLength - 1;
  glLineWidth(float(index % 3 + 1));
  glBegin(GL_LINES);
  glColor4f(p.r, p.g, p.b, p.alpha);
  glVertex3f(0, 0, 0);
  glColor4f(p.r, p.g, p.b, 0);
  glVertex3f(p.trailX[oldest] - p.x, p.trailY[oldest] - p.y, p.trailZ[oldest] - p.z);
  glEnd();
}

void DrawTrailLine(const TParticle& p, size_t index) {
  glLineWidth(float(index % 3 + 2));
  glBegin(GL_LINE_STRIP);
  glColor4f(p.r, p.g, p.b, p.alpha * 2);
  glVertex3f(0, 0, 0);
  for (int k = 0; k < kTrailLength; ++k) {
    glColor4f(p.r, p.g, p.b, TrailAlpha(p, k));
    glVertex3f(p.trailX[k] - p.x, p.trailY[k] - p.y, p.trailZ[k] - p.z);
  }
  glEnd();
}

// The ribbon takes position minus trail point: it stretches ahead of the
// particle, the mirror image of the trail line.
void DrawRibbon(const TParticle& p) {
  const float half = 0.12f;
  glBegin(GL_QUAD_STRIP);
  glColor4f(p.r, p.g, p.b, p.alpha * 2);
  glTexCoord2f(1, 0);
  glVertex3f(-0.05f, 0.05f, 0);
  glVertex3f(0.05f, -0.05f, 0);
  for (int k = 0; k < kTrailLength; ++k) {
    float u = float(k) / float(kTrailLength - 1);
    float dx = p.x - p.trailX[k];
    float dy = p.y - p.trailY[k];
    float dz = p.z - p.trailZ[k];
    glColor4f(p.r, p.g, p.b, TrailAlpha(p, k));
    glTexCoord2f(1 - u, u);
    glVertex3f(dx + half, dy + half, dz);
    glTexCoord2f(1 - u, 1 - u);
    glVertex3f(dx - half, dy - half, dz);
  }
  glEnd();
}

void DrawSlot(const TPartOBJ& object, int slot, float pitch) {
  const std::vector<TParticle>& pool = object.pools[slot];
  uint8_t style = object.style[slot];
  if (style == 0 || style == 3) {
    glEnable(GL_TEXTURE_2D);
  } else {
    glDisable(GL_TEXTURE_2D);
  }
  for (size_t i = 0; i < pool.size(); ++i) {
    const TParticle& p = pool[i];
    if (!(p.alpha > 0)) continue;
    glPushMatrix();
    glTranslatef(p.x, p.y, p.z);
    glScalef(object.scale, object.scale, object.scale);
    switch (style) {
      case 0:
        DrawSprite(p, pitch);
        break;
      case 1:
        DrawStreak(p, i);
        break;
      case 2:
        DrawTrailLine(p, i);
        break;
      case 3:
        DrawRibbon(p);
        break;
      default:
        break;  // unknown styles draw nothing
    }
    glPopMatrix();
  }
}

}  // namespace

void InitParticles(TPartOBJ& object, uint16_t slotCount, uint16_t largestCount) {
  object.slotCount = slotCount;
  // Fresh vectors rather than resized ones, so that a smaller object also
  // gives its memory back.
  object.pools = std::vector<std::vector<TParticle>>(slotCount);
  const size_t room = slotCount > 0 ? PoolRoom(largestCount) : 0;
  for (std::vector<TParticle>& pool : object.pools) pool.reserve(room);
  object.blendSource.assign(slotCount, 0);
  object.blendDest.assign(slotCount, 0);
  object.continuous.assign(slotCount, 0);
  object.active.assign(slotCount, 0);
  object.lifeBase.assign(slotCount, 0);
  object.emitX.assign(slotCount, 0);
  object.emitY.assign(slotCount, 0);
  object.emitZ.assign(slotCount, 0);
  object.startAlpha.assign(slotCount, 0);
  object.colourR.assign(slotCount, 0);
  object.colourG.assign(slotCount, 0);
  object.colourB.assign(slotCount, 0);
  object.style.assign(slotCount, 0);
  object.fadeThreshold.assign(slotCount, 0);
  object.fadeIn.assign(slotCount, 0);
  if (object.scale == 0) object.scale = 1.0f;
  object.spread = 1.0f;
}

void FreeParticles(TPartOBJ& object) {
  InitParticles(object, 0);
  // assign() keeps capacity; swapping with empty vectors releases it.
  std::vector<uint32_t>().swap(object.blendSource);
  std::vector<uint32_t>().swap(object.blendDest);
  std::vector<uint8_t>().swap(object.continuous);
  std::vector<uint8_t>().swap(object.active);
  std::vector<uint16_t>().swap(object.lifeBase);
  std::vector<float>().swap(object.emitX);
  std::vector<float>().swap(object.emitY);
  std::vector<float>().swap(object.emitZ);
  std::vector<float>().swap(object.startAlpha);
  std::vector<float>().swap(object.colourR);
  std::vector<float>().swap(object.colourG);
  std::vector<float>().swap(object.colourB);
  std::vector<uint8_t>().swap(object.style);
  std::vector<uint16_t>().swap(object.fadeThreshold);
  std::vector<uint8_t>().swap(object.fadeIn);
}

int EmitterParticleCount(int count, bool extended) {
  count = std::clamp(count, 0, 65535);  // far beyond any pool; keeps the doubling in range
  switch (particleAmount) {
    case 0:
      return extended ? (count / 4 + 1) * 2 : count / 4 + 1;
    case 2:
      return extended ? count : count * 2;
    default:
      return count;
  }
}

void StartEmitter(TPartOBJ& object, int slot, uint8_t lifeSpread, uint8_t style, float startAlpha,
                  float emitZ, float emitY, float emitX, bool restart, bool continuous,
                  uint32_t blendDest, uint32_t blendSource, int count, uint16_t lifeBase) {
  if (!ValidSlot(object, slot)) return;
  ArmSlot(object, slot, lifeSpread, style, startAlpha, emitZ, emitY, emitX, restart, continuous,
          blendDest, blendSource, EmitterParticleCount(count, false), lifeBase);
  object.fadeThreshold[slot] = kHalfLifeThreshold;
  object.fadeIn[slot] = 0;
}

void StartEmitterEx(TPartOBJ& object, int slot, uint8_t lifeSpread, bool fadeIn,
                    uint16_t fadeThreshold, uint8_t style, float startAlpha, float emitZ,
                    float emitY, float emitX, bool restart, bool continuous, uint32_t blendDest,
                    uint32_t blendSource, int count, uint16_t lifeBase) {
  if (!ValidSlot(object, slot)) return;
  ArmSlot(object, slot, lifeSpread, style, startAlpha, emitZ, emitY, emitX, restart, continuous,
          blendDest, blendSource, EmitterParticleCount(count, true), lifeBase);
  object.fadeThreshold[slot] = fadeThreshold;
  object.fadeIn[slot] = fadeIn ? 1 : 0;
}

void SetEmitterColour(TPartOBJ& object, int slot, float blue, float green, float red) {
  if (!ValidSlot(object, slot)) return;
  object.colourR[slot] = red;
  object.colourG[slot] = green;
  object.colourB[slot] = blue;
}

bool AdvanceEmitter(TPartOBJ& object, int slot, float dt, float yaw, float fall, float velocityZ,
                    float velocityY, float velocityX) {
  if (!ValidSlot(object, slot)) return false;
  std::vector<TParticle>& pool = object.pools[slot];
  const bool fadesIn = object.fadeIn[slot] != 0;
  const bool continuous = object.continuous[slot] != 0;

  if (dt > 0) {
    for (TParticle& p : pool) {
      ShiftTrail(p);
      p.x += p.vx * dt / 35.0f;
      p.y += p.vy * dt / 35.0f;
      p.z += p.vz * dt / 35.0f;
      p.y -= p.fall;
      p.fall *= 1.07f;
      if (p.life > 0 && p.life < kEndlessLife) p.life -= dt / 25.0f;
      if (p.life > p.threshold) {
        if (p.alpha < 1 && fadesIn) p.alpha += p.fadeStep * 0.25f;
      } else if (p.alpha > 0) {
        p.alpha -= p.fadeStep;
      }
      if (p.life <= 0 && (continuous || !p.emitted)) {
        Emit(object, slot, p, fall, velocityZ, velocityY, velocityX);
      }
    }
  }

  // The slot stays active while something shows or is still to come: a
  // particle waiting out its first delay keeps a fresh burst alive even when
  // nothing of it is visible yet.
  const int16_t stamp = StampedYaw(yaw);
  bool visible = false;
  bool pending = continuous;
  for (TParticle& p : pool) {
    if (!p.emitted) pending = true;
    if (p.alpha > 0) {
      p.yaw = stamp;
      visible = true;
    }
  }
  if (!visible && !pending) object.active[slot] = 0;
  return visible && object.active[slot] != 0;
}

void RunEmitter(TPartOBJ& object, int slot, float dt, float yaw, float pitch, float fall,
                float velocityZ, float velocityY, float velocityX) {
  if (!ValidSlot(object, slot)) return;
  // A slot that holds no particles has nothing to move or draw; it leaves
  // the blending state as the caller set it.
  if (object.pools[slot].empty()) {
    object.active[slot] = 0;
    return;
  }
  glEnable(GL_BLEND);
  glBlendFunc(object.blendSource[slot], object.blendDest[slot]);
  if (AdvanceEmitter(object, slot, dt, yaw, fall, velocityZ, velocityY, velocityX)) {
    DrawSlot(object, slot, pitch);
  }
  glLineWidth(1);
}

void InitFlash(TFlash& flash, float x, float y, float z) {
  flash.x = x;
  flash.y = y;
  flash.z = z;
  flash.alpha = 0.8f + float(random(20)) / 100.0f;
  flash.size = 0.3f;
}

bool AgeFlash(TFlash& flash, float dt) {
  flash.size += dt / 150.0f;
  flash.alpha = std::max(flash.alpha - dt / 1000.0f, 0.0f);
  return flash.alpha > 0;
}

void RunFlash(TFlash& flash, float dt) {
  if (!AgeFlash(flash, dt)) return;
  const float half = flash.size / 2;
  glColor4f(1.0f, 0.7f, 0.5f, flash.alpha);
  glBegin(GL_QUADS);
  glTexCoord2f(0, 0);
  glVertex3f(flash.x - half, flash.y - half, flash.z);
  glTexCoord2f(1, 0);
  glVertex3f(flash.x + half, flash.y - half, flash.z);
  glTexCoord2f(1, 1);
  glVertex3f(flash.x + half, flash.y + half, flash.z);
  glTexCoord2f(0, 1);
  glVertex3f(flash.x - half, flash.y + half, flash.z);
  glEnd();
}
