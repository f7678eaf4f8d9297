/*
 * Opens a hidden window of the requested size through the platform layer; ok() tells whether it
 * opened, and ReadPixels reads the frame back at that size.
 */
#include "gl_context.h"

#include "platform/window.h"

GLTestContext::GLTestContext(int width, int height) : width_(width), height_(height) {
  if (!PlatformInit()) return;
  ok_ = PlatformCreateWindow("test", width, height, 32, true, false) == WindowResult::Ok;
}

GLTestContext::~GLTestContext() { PlatformShutdown(); }

std::vector<uint8_t> GLTestContext::ReadPixels() const {
  std::vector<uint8_t> rgb;
  PlatformReadFrame(width_, height_, rgb);
  return rgb;
}
