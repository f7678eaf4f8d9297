/*
 * Small OpenGL helpers: vertical sync through the platform's swap interval, blank texture
 * creation, and a whole-word lookup in the extension string.
 */
#include "assets/gl_utils.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstring>
#include <vector>

#include "platform/window.h"

void SetVSync(int mode) {
  if (!PlatformHasSwapControl()) return;
  int interval = PlatformGetSwapInterval();
  // Mode 0 wants interval 1 and mode 1 wants interval 0; any other mode changes nothing.
  if (mode == 0 && interval != 1) PlatformSetSwapInterval(1);
  if (mode == 1 && interval != 0) PlatformSetSwapInterval(0);
}

void CreateBlankTexture(uint32_t& handle, int width, int height, int minFilter, int magFilter) {
  // A zero or negative side leaves handle untouched.
  if (width <= 0 || height <= 0) return;
  std::vector<uint8_t> texels(size_t(width) * size_t(height) * 4, 0);
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGBA, width, height, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
  handle = name;
}

bool HasGLExtension(const char* name) {
  const char* all = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  if (!all || !name || !*name) return false;
  size_t len = strlen(name);
  // A hit counts only as a whole space-separated name. For example, GL_ARB_multitexture found
  // inside GL_ARB_multitexture_x fails endOk, so the search resumes len bytes later.
  for (const char* p = all; (p = strstr(p, name)) != nullptr; p += len) {
    bool startOk = p == all || p[-1] == ' ';
    bool endOk = p[len] == ' ' || p[len] == 0;
    if (startOk && endOk) return true;
  }
  return false;
}
