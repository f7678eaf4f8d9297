// The game's one random generator. Effects and AI draw from it freely; the
// test harness seeds it (--seed) so that runs repeat exactly.
#pragma once

#include <cstdint>

void SeedRandom(uint32_t seed);
// Uniform integer 0 <= value < n; 0 for n <= 0 (reached in normal play).
int random(int n);
// A full 32-bit random number (filler of the best-score files).
uint32_t RandomWord();
