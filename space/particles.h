// Particle effects: every spark, flame, smoke trail, engine exhaust, explosion
// and hyperspace streak of the game, in all modes.
//
// A particle object (TPartOBJ) holds a fixed number of independent emitter
// slots. Each slot owns a pool of particles that leave one point with a
// common velocity plus a little jitter, fall, fade and are re-emitted. One
// RunEmitter call per slot per frame both advances and draws the slot, so a
// slot that is not run does not move.
//
// Memory: InitParticles reserves every slot's pool once, for the largest
// particle count the object's callers ask for at the maximum particle
// setting. StartEmitter, StartEmitterEx, SetEmitterColour, RunEmitter and
// RunFlash never allocate; a request beyond the reserved room is cut to it.
//
// Slot indices: every per-slot call with a slot below 0 or at or beyond the
// object's slotCount does nothing at all. Callers keep rolling slot indices
// (0..100 and the like) and rely on this when an object has fewer slots.
//
// Argument order follows the game's established calls: emission points and
// velocities are given z, y, x; colours blue, green, red; blend factors
// destination before source.
//
// The module binds no texture: the textured styles (0 and 3) and flashes use
// whatever texture the caller has bound.
#pragma once

#include <cstdint>
#include <vector>

inline constexpr int kTrailLength = 26;  // remembered positions per particle

// One particle. Zeroed when its pool grows; fields in the order the game has
// always kept them (372 bytes).
struct TParticle {
  float x, y, z;
  float trailX[kTrailLength];  // last positions, index 0 the newest
  float trailY[kTrailLength];
  float trailZ[kTrailLength];
  float vx, vy, vz;  // units per frame-time step
  float fall;        // taken off y every update; grows by 7 % per update
  float r, g, b;
  float life;       // remaining life; before the first emission, the delay
  float fadeStep;   // opacity change per update while fading
  float threshold;  // below this life the particle fades out
  float alpha;      // visible while above 0
  uint8_t emitted;  // set when the particle is emitted
  int16_t yaw;      // whole degrees, negated, from the last drawing pass
};

// A threshold of this value means "half of the slot's life base".
inline constexpr uint16_t kHalfLifeThreshold = 65535;
// Lives of this much or more never run out.
inline constexpr float kEndlessLife = 2000.0f;
// Room reserved per slot when InitParticles is not told otherwise: requests
// of up to 50 particles (100 at the maximum setting).
inline constexpr uint16_t kDefaultLargestCount = 50;

// A particle object. Every per-slot array has slotCount entries. Callers may
// set scale and spread directly and read a slot's style and emission point.
struct TPartOBJ {
  std::vector<std::vector<TParticle>> pools;  // one pool per slot
  std::vector<uint32_t> blendSource;          // OpenGL blend factors per slot
  std::vector<uint32_t> blendDest;
  uint16_t slotCount = 0;
  // Nonzero: a dead particle is re-emitted at once. Zero: each particle is
  // emitted once after the slot was started.
  std::vector<uint8_t> continuous;
  // Set when the slot is started; cleared by a pass that finds the burst
  // over (nothing visible and nothing left to emit). Only active slots draw.
  std::vector<uint8_t> active;
  // Base life of a new particle. 16 bits: callers pass values up to 1000 and
  // beyond, which a byte would wrap (1000 would become 232).
  std::vector<uint16_t> lifeBase;
  std::vector<float> emitX, emitY, emitZ;  // emission point
  std::vector<float> startAlpha;           // opacity of a new particle
  std::vector<float> colourR, colourG, colourB;
  std::vector<uint8_t> style;  // 0 sprite, 1 streak, 2 trail line, 3 ribbon
  // Life below which particles fade out; kHalfLifeThreshold = lifeBase / 2.
  std::vector<uint16_t> fadeThreshold;
  std::vector<uint8_t> fadeIn;  // nonzero: fade in while life is above it
  float scale = 0;              // uniform scale of every drawn particle
  float spread = 0;             // size of the velocity jitter
};

// A short glowing puff, drawn as one square.
struct TFlash {
  float x, y, z;
  float alpha;
  float size;
};

// Sets the slot count and rebuilds every per-slot array with zeroed entries
// and empty pools, each pool reserved for `largestCount` requested particles
// at the maximum particle setting (twice that, and at least 2). Scale becomes
// 1.0 only when it is 0 (a scale set before the call is kept); spread
// becomes 1.0. Load-time only: it allocates.
void InitParticles(TPartOBJ& object, uint16_t slotCount,
                   uint16_t largestCount = kDefaultLargestCount);

// Empties every pool and releases the object's memory; the object is left
// with 0 slots. Safe to call again, and on an object never initialised.
void FreeParticles(TPartOBJ& object);

// (Re)arms a slot. The particle count follows particleAmount: a quarter plus
// one at the minimum (count / 4 + 1), the count at normal, twice at maximum.
// The pool is resized to that count (surviving particles keep their state,
// new ones start zeroed). With restart every particle is hidden (alpha 0)
// and gets a delay of random(lifeSpread); without it visible particles are
// left alone and the others get a delay of random(lifeSpread * 20) / 20.
// The slot fades at half its life base and does not fade in. An emitted
// particle lives random(20) + lifeBase, losing dt / 25 per frame; a life of
// kEndlessLife or more never runs out, so a life base of 1981 or more keeps
// a burst on screen until the slot is restarted (1000 lasts about 420 frames
// at dt 30 before it starts fading at 500).
void StartEmitter(TPartOBJ& object, int slot, uint8_t lifeSpread, uint8_t style, float startAlpha,
                  float emitZ, float emitY, float emitX, bool restart, bool continuous,
                  uint32_t blendDest, uint32_t blendSource, int count, uint16_t lifeBase);

// StartEmitter with an explicit fade threshold (kHalfLifeThreshold = half the
// life base) and fade-in flag, and another count rule: (count / 4 + 1) * 2 at
// the minimum setting, the count at normal and at maximum.
void StartEmitterEx(TPartOBJ& object, int slot, uint8_t lifeSpread, bool fadeIn,
                    uint16_t fadeThreshold, uint8_t style, float startAlpha, float emitZ,
                    float emitY, float emitX, bool restart, bool continuous, uint32_t blendDest,
                    uint32_t blendSource, int count, uint16_t lifeBase);

// Colour of the particles the slot emits from now on (blue, green, red).
void SetEmitterColour(TPartOBJ& object, int slot, float blue, float green, float red);

// Advances and draws one slot. dt is the frame step (frameTime, or 0 while
// paused: nothing moves or is emitted, visible particles are still drawn).
// New particles fly at (velocityX, velocityY, velocityZ) minus a jitter of
// (0.01 .. 0.029) * spread per axis and start falling by `fall` per update.
// yaw and pitch (degrees) turn the sprites of style 0. Enables blending with
// the slot's factors and leaves the line width at 1. Needs an OpenGL context
// unless the slot is out of range or its pool is empty (a slot never started
// touches no OpenGL state).
void RunEmitter(TPartOBJ& object, int slot, float dt, float yaw, float pitch, float fall,
                float velocityZ, float velocityY, float velocityX);

// The part of RunEmitter that needs no OpenGL: moves, ages, fades and emits
// the slot's particles, stamps the visible ones with the yaw and keeps the
// slot's `active` flag. True when the slot has particles to draw.
bool AdvanceEmitter(TPartOBJ& object, int slot, float dt, float yaw, float fall, float velocityZ,
                    float velocityY, float velocityX);

// The particle count a start asks for under the current particleAmount,
// before it is cut to the slot's reserved room.
int EmitterParticleCount(int count, bool extended);

// A fresh flash at (x, y, z): alpha 0.8 + random(20) / 100, size 0.3.
void InitFlash(TFlash& flash, float x, float y, float z);

// Grows and fades the flash by dt, then draws it as a square of side `size`
// centred on (x, y) at height z, colour (1, 0.7, 0.5, alpha), with the bound
// texture. Nothing is drawn once alpha has reached 0.
void RunFlash(TFlash& flash, float dt);

// RunFlash without the drawing: size += dt / 150, alpha -= dt / 1000 down to
// 0. True while the flash is visible.
bool AgeFlash(TFlash& flash, float dt);
