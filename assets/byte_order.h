// Little-endian values in byte buffers: the byte order of every binary file
// the game reads and writes (BMP, TGA, WAV, 3DS, best scores, saves).
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

inline uint16_t GetLe16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
inline uint32_t GetLe32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
inline float GetLeFloat(const uint8_t* p) {
  uint32_t bits = GetLe32(p);
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

inline void PutLe16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}
inline void PutLe32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
inline void PutLeFloat(std::vector<uint8_t>& out, float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  PutLe32(out, bits);
}
