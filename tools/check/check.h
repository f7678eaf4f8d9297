// The data checker: each kind of content has one check function that loads
// its files of the game folder through the game's own loaders and reports
// every problem as one line "CHECK path: what is wrong".
#pragma once

#include <string>
#include <vector>

struct CheckReport {
  std::vector<std::string> problems;
  int filesChecked = 0;
  void Problem(const std::string& gamePath, const std::string& what) {
    problems.push_back(gamePath + ": " + what);
  }
};

// Language files and settings.
void CheckTextData(CheckReport& report);
// Textures, 3DS models, WAV samples and MP3 music.
void CheckImages(CheckReport& report);
void CheckModels(CheckReport& report);
void CheckSounds(CheckReport& report);
