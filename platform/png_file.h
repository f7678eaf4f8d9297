// PNG files: writing frame captures, reading them back in image tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// RGB, rows top first. Real file paths (not game paths).
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb);
bool ReadPng(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgb);
