// SDL key codes to the Windows virtual-key codes that index the game's keys[].
#pragma once

#include <cstdint>

// 0 for keys the game never reads.
uint8_t VirtualKeyFromSdl(int32_t sdlKeycode);
