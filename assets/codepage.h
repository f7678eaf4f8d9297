// Code page 1250 (Central European) <-> UTF-8.
//
// All game texts (language files, data files, texts drawn with the 3D font)
// are code page 1250 bytes. Source files are UTF-8, so literals with Czech
// letters pass through Cp1250FromUtf8 before the game uses them, and texts
// leave the game (message boxes, dumps) through Utf8FromCp1250.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The Unicode code point of a code page 1250 byte (0 for the five unassigned bytes).
uint32_t Cp1250ToUnicode(uint8_t byte);

std::string Utf8FromCp1250(std::string_view text);
// Characters with no code page 1250 byte become '?'; malformed UTF-8 bytes too.
std::string Cp1250FromUtf8(std::string_view text);
