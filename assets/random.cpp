#include "assets/random.h"

namespace {
// PCG32 (O'Neill): small state, good statistics, the same numbers on every machine.
uint64_t rngState = 0x853c49e6748fea9bULL;
const uint64_t kIncrement = 0xda3e39cb94b95bdbULL;
}  // namespace

uint32_t RandomWord() {
  uint64_t old = rngState;
  rngState = old * 6364136223846793005ULL + kIncrement;
  uint32_t xorshifted = uint32_t(((old >> 18u) ^ old) >> 27u);
  uint32_t rot = uint32_t(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
}

void SeedRandom(uint32_t seed) {
  rngState = 0;
  RandomWord();
  rngState += seed;
  RandomWord();
}

int random(int n) {
  if (n <= 0) return 0;
  return int((uint64_t(RandomWord()) * uint64_t(n)) >> 32);
}
