// Particle rules without drawing: counts by the particle setting, motion and
// emission, life and fading, restarting and continuous slots, the guard on
// slot indices, freeing, and that the per-frame calls never allocate.
#include "space/particles.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "assets/random.h"
#include "platform/alloc_count.h"
#include "services/settings.h"

namespace {

const uint32_t kAdditive = GL_ONE;  // blend destination of the sparks

class Particles : public testing::Test {
 protected:
  void SetUp() override {
    savedAmount = particleAmount;
    particleAmount = 1;
    SeedRandom(7);
  }
  void TearDown() override { particleAmount = savedAmount; }

  // A one-burst start of `count` particles that all leave on the next pass
  // (life spread 1: no delay), life base `lifeBase`.
  static void Burst(TPartOBJ& object, int slot, int count, uint16_t lifeBase, bool restart = true,
                    bool continuous = false, float alpha = 1.0f) {
    StartEmitter(object, slot, 1, 0, alpha, 0, 0, 0, restart, continuous, kAdditive, GL_SRC_ALPHA,
                 count, lifeBase);
  }
  // n passes with the same frame step and no motion.
  static void Frames(TPartOBJ& object, int slot, int n, float dt) {
    for (int i = 0; i < n; ++i) AdvanceEmitter(object, slot, dt, 0, 0, 0, 0, 0);
  }
  static int Visible(const TPartOBJ& object, int slot) {
    int visible = 0;
    for (const TParticle& p : object.pools[slot]) visible += p.alpha > 0;
    return visible;
  }

  int8_t savedAmount = 1;
};

bool SameParticle(const TParticle& a, const TParticle& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z && a.vx == b.vx && a.vy == b.vy && a.vz == b.vz &&
         a.fall == b.fall && a.r == b.r && a.g == b.g && a.b == b.b && a.life == b.life &&
         a.fadeStep == b.fadeStep && a.threshold == b.threshold && a.alpha == b.alpha &&
         a.emitted == b.emitted && a.yaw == b.yaw &&
         std::memcmp(a.trailX, b.trailX, sizeof a.trailX) == 0 &&
         std::memcmp(a.trailY, b.trailY, sizeof a.trailY) == 0 &&
         std::memcmp(a.trailZ, b.trailZ, sizeof a.trailZ) == 0;
}

bool SamePools(const TPartOBJ& a, const TPartOBJ& b) {
  if (a.pools.size() != b.pools.size()) return false;
  for (size_t s = 0; s < a.pools.size(); ++s) {
    if (a.pools[s].size() != b.pools[s].size()) return false;
    for (size_t i = 0; i < a.pools[s].size(); ++i) {
      if (!SameParticle(a.pools[s][i], b.pools[s][i])) return false;
    }
  }
  return true;
}

// Every field of the object, slot arrays included.
bool SameObject(const TPartOBJ& a, const TPartOBJ& b) {
  return SamePools(a, b) && a.blendSource == b.blendSource && a.blendDest == b.blendDest &&
         a.slotCount == b.slotCount && a.continuous == b.continuous && a.active == b.active &&
         a.lifeBase == b.lifeBase && a.emitX == b.emitX && a.emitY == b.emitY &&
         a.emitZ == b.emitZ && a.startAlpha == b.startAlpha && a.colourR == b.colourR &&
         a.colourG == b.colourG && a.colourB == b.colourB && a.style == b.style &&
         a.fadeThreshold == b.fadeThreshold && a.fadeIn == b.fadeIn && a.scale == b.scale &&
         a.spread == b.spread;
}

// --- Objects -----------------------------------------------------------------

TEST_F(Particles, InitSizesEverySlotArrayKeepsAPresetScaleAndResetsSpread) {
  TPartOBJ object;
  object.scale = 0.75f;
  object.spread = 0.3f;
  InitParticles(object, 51);
  EXPECT_EQ(object.slotCount, 51);
  EXPECT_FLOAT_EQ(object.scale, 0.75f);
  EXPECT_FLOAT_EQ(object.spread, 1.0f);
  const size_t sizes[] = {
      object.pools.size(),      object.blendSource.size(), object.blendDest.size(),
      object.continuous.size(), object.active.size(),      object.lifeBase.size(),
      object.emitX.size(),      object.emitY.size(),       object.emitZ.size(),
      object.startAlpha.size(), object.colourR.size(),     object.colourG.size(),
      object.colourB.size(),    object.style.size(),       object.fadeThreshold.size(),
      object.fadeIn.size()};
  for (size_t size : sizes) EXPECT_EQ(size, 51u);
  for (const auto& pool : object.pools) {
    EXPECT_TRUE(pool.empty());
    EXPECT_GE(pool.capacity(), size_t(2 * kDefaultLargestCount));
  }

  TPartOBJ fresh;
  InitParticles(fresh, 20);
  EXPECT_FLOAT_EQ(fresh.scale, 1.0f);  // an unset scale becomes 1
}

TEST_F(Particles, ReinitialisingGivesFreshSlots) {
  TPartOBJ object;
  InitParticles(object, 102);
  SetEmitterColour(object, 0, 1, 1, 1);
  Burst(object, 0, 30, 60);
  Frames(object, 0, 1, 25);
  ASSERT_GT(Visible(object, 0), 0);

  // Space loading shrinks its first object to one slot.
  InitParticles(object, 1);
  EXPECT_EQ(object.slotCount, 1);
  ASSERT_EQ(object.pools.size(), 1u);
  EXPECT_TRUE(object.pools[0].empty());
  EXPECT_EQ(object.active[0], 0);
  EXPECT_EQ(object.colourR[0], 0.0f);
}

TEST_F(Particles, FreeingReleasesEverythingAndIsSafeToRepeat) {
  TPartOBJ never;
  FreeParticles(never);  // an object that was never initialised
  EXPECT_EQ(never.slotCount, 0);

  TPartOBJ object;
  object.scale = 1.5f;
  InitParticles(object, 102, 100);
  for (int slot = 0; slot < 102; ++slot) Burst(object, slot, 100, 80);
  Frames(object, 5, 3, 25);

  FreeParticles(object);
  FreeParticles(object);
  EXPECT_EQ(object.slotCount, 0);
  EXPECT_EQ(object.pools.capacity(), 0u);
  EXPECT_EQ(object.emitX.capacity(), 0u);
  EXPECT_EQ(object.active.capacity(), 0u);
  EXPECT_FLOAT_EQ(object.scale, 1.5f);

  // A freed object ignores its old slots instead of touching freed memory.
  Burst(object, 0, 10, 50);
  SetEmitterColour(object, 0, 1, 1, 1);
  EXPECT_FALSE(AdvanceEmitter(object, 0, 25, 0, 0, 0, 0, 0));
  RunEmitter(object, 0, 25, 0, 0, 0, 0, 0, 0);
  EXPECT_TRUE(object.pools.empty());

  // And it can be built again.
  InitParticles(object, 3);
  Burst(object, 2, 10, 50);
  EXPECT_EQ(object.pools[2].size(), 10u);
}

// --- Counts ------------------------------------------------------------------

TEST_F(Particles, CountsFollowTheParticleSetting) {
  struct Case {
    int8_t amount;
    int requested;
    bool extended;  // StartEmitterEx
    size_t expected;
  };
  const Case cases[] = {
      {0, 30, false, 8},   {0, 30, true, 16},    {1, 30, false, 30}, {1, 30, true, 30},
      {2, 30, false, 60},  {2, 30, true, 30},    {0, 0, false, 1},   {0, 0, true, 2},
      {0, 3, false, 1},    {0, 3, true, 2},      {2, 0, false, 0},   {1, 0, true, 0},
      {0, 150, false, 38}, {2, 150, false, 300}, {0, -5, false, 1},
  };
  for (const Case& c : cases) {
    particleAmount = c.amount;
    TPartOBJ object;
    InitParticles(object, 2, 150);
    if (c.extended) {
      StartEmitterEx(object, 1, 5, false, 90, 0, 1, 0, 0, 0, false, false, kAdditive, GL_SRC_ALPHA,
                     c.requested, 100);
    } else {
      StartEmitter(object, 1, 5, 0, 1, 0, 0, 0, false, false, kAdditive, GL_SRC_ALPHA, c.requested,
                   100);
    }
    EXPECT_EQ(object.pools[1].size(), c.expected)
        << "setting " << int(c.amount) << ", " << c.requested << (c.extended ? " (extended)" : "");
    EXPECT_EQ(size_t(EmitterParticleCount(c.requested, c.extended)), c.expected);
  }
}

TEST_F(Particles, ARequestBeyondTheReservedRoomIsCutWithoutReallocating) {
  particleAmount = 2;
  TPartOBJ object;
  InitParticles(object, 1, 20);  // room for 40
  Burst(object, 0, 20, 50);
  ASSERT_EQ(object.pools[0].size(), 40u);
  const TParticle* storage = object.pools[0].data();
  Burst(object, 0, 300, 50);
  EXPECT_EQ(object.pools[0].size(), 40u);
  EXPECT_EQ(object.pools[0].data(), storage);
}

TEST_F(Particles, ResizingKeepsSurvivorsAndZeroesNewcomers) {
  TPartOBJ object;
  InitParticles(object, 1);
  Burst(object, 0, 10, 100);
  AdvanceEmitter(object, 0, 25, 0, 0.01f, 0, 0.2f, 0.1f);
  Frames(object, 0, 3, 25);
  std::vector<TParticle> before(object.pools[0].begin(), object.pools[0].end());

  Burst(object, 0, 20, 100, /*restart=*/false);
  ASSERT_EQ(object.pools[0].size(), 20u);
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(SameParticle(object.pools[0][i], before[i])) << i;
  for (int i = 10; i < 20; ++i) {
    const TParticle& p = object.pools[0][i];
    EXPECT_EQ(p.x, 0.0f);
    EXPECT_EQ(p.vx, 0.0f);
    EXPECT_EQ(p.alpha, 0.0f);
    EXPECT_EQ(p.emitted, 0);
    EXPECT_GE(p.life, 0.0f);  // a fresh delay below the life spread of 1
    EXPECT_LT(p.life, 1.0f);
  }
}

// --- Emission and motion -------------------------------------------------------

TEST_F(Particles, EmissionTakesTheSlotSettingsAndMotionFollowsTheFrameStep) {
  TPartOBJ object;
  InitParticles(object, 1);
  object.spread = 0;                                // no jitter, so velocities are exact
  SetEmitterColour(object, 0, 0.25f, 0.5f, 0.75f);  // blue, green, red
  // Emission point given z, y, x.
  StartEmitter(object, 0, 1, 2, 0.6f, 3.0f, 2.0f, 1.0f, true, false, kAdditive, GL_SRC_ALPHA, 1,
               200);
  EXPECT_EQ(object.style[0], 2);
  EXPECT_EQ(object.blendDest[0], kAdditive);
  EXPECT_EQ(object.blendSource[0], uint32_t(GL_SRC_ALPHA));

  // Velocities given z, y, x; yaw 30.6 is stamped as -31.
  ASSERT_TRUE(AdvanceEmitter(object, 0, 35, 30.6f, 0.01f, 0.3f, 0.2f, 0.1f));
  const TParticle& p = object.pools[0][0];
  EXPECT_EQ(p.emitted, 1);
  EXPECT_FLOAT_EQ(p.x, 1.0f);
  EXPECT_FLOAT_EQ(p.y, 2.0f);
  EXPECT_FLOAT_EQ(p.z, 3.0f);
  EXPECT_FLOAT_EQ(p.vx, 0.1f);
  EXPECT_FLOAT_EQ(p.vy, 0.2f);
  EXPECT_FLOAT_EQ(p.vz, 0.3f);
  EXPECT_FLOAT_EQ(p.r, 0.75f);
  EXPECT_FLOAT_EQ(p.g, 0.5f);
  EXPECT_FLOAT_EQ(p.b, 0.25f);
  EXPECT_FLOAT_EQ(p.alpha, 0.6f);
  EXPECT_EQ(p.yaw, -31);
  for (int k = 0; k < kTrailLength; ++k) {
    EXPECT_FLOAT_EQ(p.trailX[k], 1.0f);
    EXPECT_FLOAT_EQ(p.trailZ[k], 3.0f);
  }

  // dt 35 moves by exactly one velocity; the fall grows by 7 % per update.
  // Later calls' velocities do not touch particles already in flight.
  float expectedY = 2.0f, fall = 0.01f;
  for (int step = 1; step <= 30; ++step) {
    AdvanceEmitter(object, 0, 35, 725, 0.5f, 9, 9, 9);
    expectedY += 0.2f - fall;
    fall *= 1.07f;
    EXPECT_NEAR(p.x, 1.0f + 0.1f * step, 1e-4) << step;
    EXPECT_NEAR(p.y, expectedY, 1e-4) << step;
    EXPECT_NEAR(p.z, 3.0f + 0.3f * step, 1e-4) << step;
  }
  EXPECT_EQ(p.yaw, -5);  // 725 degrees is 5 degrees
  // Entry 0 is the previous position, entry 25 the one 26 updates ago.
  EXPECT_NEAR(p.trailX[0], 1.0f + 0.1f * 29, 1e-4);
  EXPECT_NEAR(p.trailX[25], 1.0f + 0.1f * 4, 1e-4);

  // Half the frame step moves half as far.
  float x = p.x;
  AdvanceEmitter(object, 0, 17.5f, 0, 0, 0, 0, 0);
  EXPECT_NEAR(p.x - x, 0.05f, 1e-5);
}

TEST_F(Particles, JitterIsAlwaysSubtractedAndScalesWithSpread) {
  for (float spread : {1.0f, 0.3f, 2.0f}) {
    TPartOBJ object;
    InitParticles(object, 1, 200);
    object.spread = spread;
    Burst(object, 0, 200, 60);
    AdvanceEmitter(object, 0, 25, 0, 0, 0.5f, 0.5f, 0.5f);
    float lowest = 1, highest = -1;
    for (const TParticle& p : object.pools[0]) {
      for (float v : {p.vx, p.vy, p.vz}) {
        float jitter = 0.5f - v;
        lowest = std::min(lowest, jitter);
        highest = std::max(highest, jitter);
      }
    }
    EXPECT_GE(lowest, 0.01f * spread - 1e-6f) << spread;
    EXPECT_LE(highest, 0.029f * spread + 1e-6f) << spread;
    EXPECT_GT(highest - lowest, 0.015f * spread) << spread;  // really random
  }
}

TEST_F(Particles, AZeroFrameStepFreezesEverythingButTheSlotStillDraws) {
  TPartOBJ object;
  InitParticles(object, 1);
  Burst(object, 0, 20, 60);
  AdvanceEmitter(object, 0, 25, 0, 0.02f, 0, 0.1f, 0.1f);
  Frames(object, 0, 5, 25);
  ASSERT_EQ(Visible(object, 0), 20);
  TPartOBJ frozen = object;
  for (int i = 0; i < 10; ++i) {
    EXPECT_TRUE(AdvanceEmitter(object, 0, 0, 0, 0.02f, 0, 0.1f, 0.1f));
  }
  EXPECT_TRUE(SameObject(object, frozen));

  // Particles due for emission wait too.
  Burst(object, 0, 20, 60);  // restart: all hidden, no delay
  Frames(object, 0, 3, 0);
  for (const TParticle& p : object.pools[0]) EXPECT_EQ(p.emitted, 0);
  EXPECT_EQ(object.active[0], 1);  // still waiting, not over
  Frames(object, 0, 1, 25);
  EXPECT_EQ(Visible(object, 0), 20);
}

// --- Life and fading -----------------------------------------------------------

TEST_F(Particles, WithoutAThresholdParticlesFadeBelowHalfTheirLifeBase) {
  TPartOBJ object;
  InitParticles(object, 1);
  Burst(object, 0, 1, 60, true, false, 0.8f);
  Frames(object, 0, 1, 25);
  const TParticle& p = object.pools[0][0];
  ASSERT_EQ(p.emitted, 1);
  EXPECT_GE(p.life, 60.0f);
  EXPECT_LT(p.life, 80.0f);
  EXPECT_FLOAT_EQ(p.threshold, 30.0f);
  EXPECT_FLOAT_EQ(p.fadeStep, p.life / 30.0f * 0.025f);

  // dt 25 takes exactly 1 off the life per update.
  int updates = 0;
  while (p.alpha > 0 && updates < 500) {
    float alpha = p.alpha;
    AdvanceEmitter(object, 0, 25, 0, 0, 0, 0, 0);
    ++updates;
    if (p.life > 30.0f) {
      EXPECT_FLOAT_EQ(p.alpha, 0.8f) << "life " << p.life;
    } else {
      EXPECT_FLOAT_EQ(p.alpha, alpha - p.fadeStep) << "life " << p.life;
    }
  }
  EXPECT_LE(p.alpha, 0.0f);
  // A one-burst slot does not emit it again, and is then idle.
  Frames(object, 0, 50, 25);
  EXPECT_LE(p.alpha, 0.0f);
  EXPECT_EQ(object.active[0], 0);
  EXPECT_FALSE(AdvanceEmitter(object, 0, 25, 0, 0, 0, 0, 0));
}

TEST_F(Particles, ExplicitThresholdAndFadeIn) {
  struct Case {
    bool fadeIn;
    uint16_t threshold;
    uint16_t lifeBase;
    float expectedThreshold;
  };
  const Case cases[] = {
      {true, 90, 130, 90.0f},                  // the background smoke
      {false, 190, 190, 190.0f},               // hangar exhaust: fades at once
      {true, kHalfLifeThreshold, 100, 50.0f},  // "half of the life base"
  };
  for (const Case& c : cases) {
    TPartOBJ object;
    InitParticles(object, 1);
    StartEmitterEx(object, 0, 1, c.fadeIn, c.threshold, 0, 0.01f, 0, 0, 0, true, false,
                   GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA, 1, c.lifeBase);
    EXPECT_EQ(object.fadeIn[0], c.fadeIn ? 1 : 0);
    Frames(object, 0, 1, 25);
    const TParticle& p = object.pools[0][0];
    ASSERT_EQ(p.emitted, 1);
    EXPECT_FLOAT_EQ(p.threshold, c.expectedThreshold);
    bool rose = false, fell = false;
    while (p.alpha > 0) {
      float alpha = p.alpha;
      AdvanceEmitter(object, 0, 25, 0, 0, 0, 0, 0);
      if (p.life > p.threshold) {
        // Fading in by a quarter step, but only while below 1.
        float expected = c.fadeIn && alpha < 1 ? alpha + p.fadeStep * 0.25f : alpha;
        EXPECT_FLOAT_EQ(p.alpha, expected);
        rose |= p.alpha > alpha;
      } else {
        EXPECT_FLOAT_EQ(p.alpha, alpha - p.fadeStep);
        fell = true;
      }
    }
    EXPECT_EQ(rose, c.fadeIn && c.lifeBase > c.expectedThreshold) << c.threshold;
    EXPECT_TRUE(fell) << c.threshold;
  }
}

TEST_F(Particles, StartEmitterForgetsAnEarlierExplicitThreshold) {
  TPartOBJ object;
  InitParticles(object, 1);
  StartEmitterEx(object, 0, 1, true, 90, 0, 1, 0, 0, 0, true, false, kAdditive, GL_SRC_ALPHA, 5,
                 130);
  Burst(object, 0, 5, 130);
  EXPECT_EQ(object.fadeThreshold[0], kHalfLifeThreshold);
  EXPECT_EQ(object.fadeIn[0], 0);
}

TEST_F(Particles, LongLives) {
  TPartOBJ object;
  InitParticles(object, 2);

  // A life base of 1000 is kept whole (a byte would have made it 232): after
  // 400 updates the burst is still at full strength.
  Burst(object, 0, 5, 1000);
  EXPECT_EQ(object.lifeBase[0], 1000);
  Frames(object, 0, 1, 25);
  for (const TParticle& p : object.pools[0]) {
    EXPECT_GE(p.life, 1000.0f);
    EXPECT_FLOAT_EQ(p.threshold, 500.0f);
  }
  Frames(object, 0, 400, 25);
  EXPECT_EQ(Visible(object, 0), 5);
  for (const TParticle& p : object.pools[0]) EXPECT_FLOAT_EQ(p.alpha, 1.0f);

  // A life of 2000 or more never runs out: the particles stay until the slot
  // is armed again with the restart flag.
  Burst(object, 1, 5, 2000);
  Frames(object, 1, 1, 25);
  std::vector<float> lives;
  for (const TParticle& p : object.pools[1]) lives.push_back(p.life);
  Frames(object, 1, 20000, 100);
  for (size_t i = 0; i < lives.size(); ++i) {
    EXPECT_EQ(object.pools[1][i].life, lives[i]);
    EXPECT_FLOAT_EQ(object.pools[1][i].alpha, 1.0f);
  }
  Burst(object, 1, 5, 2000);
  EXPECT_EQ(Visible(object, 1), 0);
}

// --- Restart and continuous slots ------------------------------------------------

TEST_F(Particles, RestartHidesTheWholeBurstAtOnceAndReEmitsIt) {
  TPartOBJ object;
  InitParticles(object, 1);
  object.spread = 0;
  StartEmitter(object, 0, 1, 0, 1, 0, 0, 0, true, false, kAdditive, GL_SRC_ALPHA, 30, 80);
  AdvanceEmitter(object, 0, 25, 0, 0, 0, 0, 0.2f);
  Frames(object, 0, 10, 25);
  ASSERT_EQ(Visible(object, 0), 30);

  // Armed again elsewhere with a life spread of 20: every particle vanishes
  // and waits a whole-number delay below 20.
  StartEmitter(object, 0, 20, 0, 1, 0, 5, 5, true, false, kAdditive, GL_SRC_ALPHA, 30, 80);
  EXPECT_EQ(Visible(object, 0), 0);
  for (const TParticle& p : object.pools[0]) {
    EXPECT_EQ(p.emitted, 0);
    EXPECT_GE(p.life, 0.0f);
    EXPECT_LT(p.life, 20.0f);
    EXPECT_EQ(p.life, float(int(p.life)));
  }
  // Over the next frames they reappear at the new point, and the burst stays
  // alive while some still wait, even when none shows yet.
  int previous = 0;
  for (int frame = 0; frame < 25; ++frame) {
    AdvanceEmitter(object, 0, 25, 0, 0, 0, 0, 0);
    EXPECT_EQ(object.active[0], 1);
    int visible = Visible(object, 0);
    EXPECT_GE(visible, previous);
    previous = visible;
  }
  EXPECT_EQ(previous, 30);
  for (const TParticle& p : object.pools[0]) {
    EXPECT_FLOAT_EQ(p.x, 5.0f);  // emitted at (5, 5, 0); no velocity now
    EXPECT_FLOAT_EQ(p.y, 5.0f);
  }
}

TEST_F(Particles, ReArmingWithoutRestartOnlyRefreshesFadedParticles) {
  TPartOBJ object;
  InitParticles(object, 1);
  Burst(object, 0, 30, 10);
  AdvanceEmitter(object, 0, 25, 0, 0, 0, 0.1f, 0.1f);
  // Life 10..29, threshold 5: run until some have faded and some have not.
  int frames = 0;
  while ((Visible(object, 0) == 30 || Visible(object, 0) == 0) && frames < 100) {
    Frames(object, 0, 1, 25);
    ++frames;
  }
  ASSERT_GT(Visible(object, 0), 0);
  ASSERT_LT(Visible(object, 0), 30);
  std::vector<TParticle> before(object.pools[0].begin(), object.pools[0].end());

  StartEmitter(object, 0, 10, 0, 1, 0, 0, 0, false, false, kAdditive, GL_SRC_ALPHA, 30, 10);
  for (size_t i = 0; i < before.size(); ++i) {
    const TParticle& p = object.pools[0][i];
    if (before[i].alpha > 0) {
      EXPECT_TRUE(SameParticle(p, before[i])) << i;
    } else {
      EXPECT_EQ(p.emitted, 0) << i;
      EXPECT_GE(p.life, 0.0f);
      EXPECT_LT(p.life, 10.0f);
      EXPECT_NEAR(p.life * 20, std::round(p.life * 20), 1e-3);  // steps of 1/20
    }
  }
}

TEST_F(Particles, AContinuousSlotKeepsEmittingWhereAOneBurstSlotGoesIdle) {
  TPartOBJ object;
  InitParticles(object, 2);
  object.spread = 0;
  Burst(object, 0, 10, 10, true, /*continuous=*/false);
  Burst(object, 1, 10, 10, true, /*continuous=*/true);
  bool reEmitted = false;
  for (int frame = 0; frame < 300; ++frame) {
    for (int slot = 0; slot < 2; ++slot) AdvanceEmitter(object, slot, 25, 0, 0, 0, 0, 0.1f);
    // Moving right at 0.07 per update, a particle back at the start was
    // emitted again.
    if (frame > 40) {
      for (const TParticle& p : object.pools[1]) reEmitted |= p.alpha > 0 && p.x < 0.1f;
    }
  }
  EXPECT_EQ(Visible(object, 0), 0);
  EXPECT_EQ(object.active[0], 0);
  EXPECT_TRUE(reEmitted);
  EXPECT_GT(Visible(object, 1), 0);
  EXPECT_EQ(object.active[1], 1);
}

// --- The slot guard ----------------------------------------------------------------

TEST_F(Particles, SlotsOutsideTheObjectAreIgnored) {
  TPartOBJ object;
  InitParticles(object, 5);
  for (int slot = 0; slot < 5; ++slot) {
    SetEmitterColour(object, slot, 0.1f, 0.2f, 0.3f);
    Burst(object, slot, 10, 60);
  }
  Frames(object, 2, 3, 25);
  const TPartOBJ before = object;

  for (int slot : {5, 6, 100, 255, 256, 65535, -1, -256}) {
    SetEmitterColour(object, slot, 1, 1, 1);
    StartEmitter(object, slot, 10, 3, 1, 1, 1, 1, true, true, kAdditive, GL_SRC_ALPHA, 300, 80);
    StartEmitterEx(object, slot, 10, true, 90, 3, 1, 1, 1, 1, true, true, kAdditive, GL_SRC_ALPHA,
                   300, 80);
    EXPECT_FALSE(AdvanceEmitter(object, slot, 25, 0, 0.1f, 1, 1, 1)) << slot;
    RunEmitter(object, slot, 25, 0, 0, 0.1f, 1, 1, 1);  // returns before any drawing
    EXPECT_TRUE(SameObject(object, before)) << "slot " << slot;
  }
}

TEST_F(Particles, RollingIndicesOverAShrunkObjectOnlyReachItsSlots) {
  // Space loading leaves the first object with one slot while its callers
  // still roll through 0..100.
  TPartOBJ object;
  InitParticles(object, 102);
  InitParticles(object, 1);
  for (int slot = 0; slot <= 100; ++slot) {
    SetEmitterColour(object, slot, 0.2f, 0.6f, 1.0f);
    StartEmitter(object, slot, 10, 3, 0.25f, 0, 0, 0, false, false, GL_ONE_MINUS_SRC_ALPHA,
                 GL_SRC_ALPHA, 20, 50);
    AdvanceEmitter(object, slot, 25, 0, 0, 0, 0.1f, 0.1f);
  }
  EXPECT_EQ(object.slotCount, 1);
  EXPECT_EQ(object.pools.size(), 1u);
  EXPECT_EQ(object.pools[0].size(), 20u);
  EXPECT_FLOAT_EQ(object.colourR[0], 1.0f);
}

// --- Flashes ---------------------------------------------------------------------

TEST_F(Particles, FlashesGrowAndFadeToNothing) {
  TFlash flash;
  InitFlash(flash, 1, 2, 21);
  EXPECT_FLOAT_EQ(flash.x, 1);
  EXPECT_FLOAT_EQ(flash.y, 2);
  EXPECT_FLOAT_EQ(flash.z, 21);
  EXPECT_FLOAT_EQ(flash.size, 0.3f);
  EXPECT_GE(flash.alpha, 0.8f);
  EXPECT_LE(flash.alpha, 0.99f + 1e-6f);

  flash.alpha = 0.5f;
  EXPECT_TRUE(AgeFlash(flash, 150));
  EXPECT_FLOAT_EQ(flash.size, 1.3f);
  EXPECT_FLOAT_EQ(flash.alpha, 0.35f);
  EXPECT_TRUE(AgeFlash(flash, 0));  // paused: unchanged and still shown
  EXPECT_FLOAT_EQ(flash.alpha, 0.35f);
  EXPECT_FALSE(AgeFlash(flash, 1000));
  EXPECT_EQ(flash.alpha, 0.0f);  // never below 0
  RunFlash(flash, 10);           // gone: draws nothing, so needs no context
  EXPECT_EQ(flash.alpha, 0.0f);
}

// --- No allocation per frame ------------------------------------------------------

TEST_F(Particles, ASteadyEffectsLoopNeverAllocates) {
  particleAmount = 0;
  TPartOBJ sparks, smoke;
  InitParticles(sparks, 102, 100);
  InitParticles(smoke, 20, 30);
  TFlash flashes[100];

  const uint64_t before = HeapAllocationCount();
  for (int frame = 0; frame < 600; ++frame) {
    // The options screen may raise the setting mid-game: the room reserved
    // for the maximum still holds every request.
    if (frame == 300) particleAmount = 2;
    int slot = frame % 101;
    SetEmitterColour(sparks, slot, 0.1f, 0.3f, 0.65f);
    StartEmitter(sparks, slot, 8, uint8_t(frame % 4), 1, 0, 0, 0, frame % 3 == 0, frame % 7 == 0,
                 kAdditive, GL_SRC_ALPHA, 20 + frame % 81, 80);
    SetEmitterColour(smoke, 0, 0.58f, 0.57f, 0.5f);
    StartEmitterEx(smoke, 0, 5, true, 90, 0, 0.01f, 0, float(random(320)) / 100 - 1.6f,
                   float(random(360)) / 100 - 1.8f, false, false, GL_ONE_MINUS_SRC_ALPHA,
                   GL_SRC_ALPHA, 30, 130);
    for (int s = 0; s < 101; ++s) AdvanceEmitter(sparks, s, 33, 180, 0.001f, 0, 0.05f, 0.05f);
    AdvanceEmitter(smoke, 0, 33, 0, 0, 0, 0.01f, 0.01f);
    InitFlash(flashes[frame % 100], 0, 0, 21);
    for (TFlash& flash : flashes) AgeFlash(flash, 33);
  }
  // The largest request at the maximum setting fills the reserved room.
  StartEmitter(sparks, 100, 8, 0, 1, 0, 0, 0, true, false, kAdditive, GL_SRC_ALPHA, 100, 80);
  const uint64_t allocations = HeapAllocationCount() - before;

  EXPECT_EQ(allocations, 0);
  EXPECT_EQ(sparks.pools[100].size(), 200u);
}

}  // namespace
