// Small OpenGL services shared by the modes.
#pragma once

#include <cstdint>

// Mode 0 turns vertical synchronisation on, mode 1 off; only asks the driver
// when the interval differs, and does nothing where swap control is missing.
void SetVSync(int mode);

// An RGBA texture of the given size, mipmapped, with the given filters; its
// name is stored in handle. The texels are cleared to transparent black.
void CreateBlankTexture(uint32_t& handle, int width, int height, int minFilter, int magFilter);

// True when the OpenGL extension is offered by the current context.
bool HasGLExtension(const char* name);
