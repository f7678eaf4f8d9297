// An OpenGL context for GL tests: a hidden window of the given size with the
// game's context settings (compatibility profile, RGBA, 24-bit depth).
// Needs a display; ./test provides Xvfb.
#pragma once

#include <cstdint>
#include <vector>

class GLTestContext {
 public:
  explicit GLTestContext(int width = 256, int height = 256);
  ~GLTestContext();
  bool ok() const { return ok_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // The back buffer as RGB, top row first.
  std::vector<uint8_t> ReadPixels() const;

 private:
  bool ok_ = false;
  int width_, height_;
};
