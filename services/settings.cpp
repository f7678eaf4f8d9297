#include "services/settings.h"

#include <algorithm>
#include <string_view>

#include "assets/codepage.h"
#include "assets/text_file.h"
#include "assets/text_utils.h"
#include "platform/files.h"

std::string language = "czech";
int8_t musicVolume = 80;
int8_t soundVolume = 80;
uint8_t musicEnabled = 1;
uint8_t soundEnabled = 1;
int8_t particleAmount = 1;
uint8_t backgroundEffects = 1;
uint8_t resolutionIndex = 0;
uint8_t colorDepth = 0;
uint16_t screenWidth = 800;
uint16_t screenHeight = 600;

namespace {

constexpr std::string_view kSettingsFile = "settings.ini";

// The comment lines of the file, in UTF-8; written in code page 1250. Readers
// skip them whole, so their wording is free, but the game always writes these.
constexpr const char* kComments[7] = {
    "[language]   // do not change the row of parameters in file! - Neměňte pořadí parametrů",
    "[music volume] // hudba - hlasitost   0 = OFF",
    "[sound volume] // zvuk - hlasitost    0 = OFF",
    "[particles]    //mnozstvi castic",
    "[efects on background]  // efekty na pozadi",
    "[resolution]  // rozlišení",
    "[bpp]  // bpp",
};

struct Resolution {
  uint16_t width, height;
};
constexpr Resolution kResolutions[4] = {{800, 600}, {1024, 768}, {1280, 960}, {1280, 720}};

// The number at the start of a value line: leading blanks are skipped and the
// number runs to the next blank, so a comment may follow it on the same line.
// A line holding no number is a damaged file, not a zero.
bool FirstNumber(const std::string& line, int32_t& value) {
  size_t start = 0;
  while (start < line.size() && static_cast<unsigned char>(line[start]) <= 32) ++start;
  size_t end = start;
  while (end < line.size() && static_cast<unsigned char>(line[end]) > 32) ++end;
  if (end == start) return false;
  return ParseInt(std::string_view(line).substr(start, end - start), value);
}

// The values as read from the file, applied only once the whole file proved
// readable, so a damaged file never leaves half of its values behind.
struct FileValues {
  std::string language;
  int32_t musicVolume, soundVolume, particleAmount, backgroundEffects, resolutionIndex, colorDepth;
};

bool ReadFileValues(FileValues& v) {
  TextFile file;
  if (!file.Open(kSettingsFile)) return false;
  std::string line;
  // Line 1 is a comment, line 2 the language as it stands.
  if (!file.ReadLine(line) || !file.ReadLine(v.language) || v.language.empty()) return false;
  int32_t* numbers[6] = {&v.musicVolume,       &v.soundVolume,     &v.particleAmount,
                         &v.backgroundEffects, &v.resolutionIndex, &v.colorDepth};
  for (int32_t* number : numbers) {
    if (!file.ReadLine(line)) return false;  // the comment before the value
    if (!file.ReadLine(line) || !FirstNumber(line, *number)) return false;
  }
  return true;
}

}  // namespace

void ResetSettings() {
  language = "czech";
  musicVolume = 80;
  soundVolume = 80;
  musicEnabled = 1;
  soundEnabled = 1;
  particleAmount = 1;
  backgroundEffects = 1;
  resolutionIndex = 0;
  colorDepth = 0;
  screenWidth = 800;
  screenHeight = 600;
}

bool ReadSettings() {
  FileValues v;
  if (!ReadFileValues(v)) {
    ResetSettings();
    // The window needs a real depth; the fresh file then reads back the same.
    colorDepth = 32;
    WriteSettings();
    return false;
  }
  language = v.language;
  musicVolume = static_cast<int8_t>(std::clamp(v.musicVolume, 0, 100));
  if (musicVolume == 0) musicEnabled = 0;
  soundVolume = static_cast<int8_t>(std::clamp(v.soundVolume, 0, 100));
  if (soundVolume == 0) soundEnabled = 0;
  particleAmount = static_cast<int8_t>(std::clamp(v.particleAmount, 0, 2));
  // The flag is a byte: only the low byte of the number counts (256 is off).
  backgroundEffects = (v.backgroundEffects & 0xFF) != 0 ? 1 : 0;
  resolutionIndex = static_cast<uint8_t>(std::clamp(v.resolutionIndex, 0, 3));
  colorDepth = static_cast<uint8_t>(v.colorDepth & 0xFF);
  if (colorDepth == 0) colorDepth = 32;
  return true;
}

bool WriteSettings() {
  auto comment = [](int i) { return Cp1250FromUtf8(kComments[i]) + "\r\n"; };
  auto value = [](int32_t n) { return IntText(n) + "\r\n"; };
  std::string text;
  text += comment(0) + language + "\r\n";
  text += comment(1) + value(musicVolume);
  text += comment(2) + value(soundVolume);
  text += comment(3) + value(particleAmount);
  text += comment(4) + value(backgroundEffects ? 1 : 0);
  text += comment(5) + value(resolutionIndex);
  text += comment(6) + value(colorDepth);
  return WriteFileAtomic(kSettingsFile, text.data(), text.size());
}

void ApplyResolutionIndex() {
  if (resolutionIndex >= 4) return;
  screenWidth = kResolutions[resolutionIndex].width;
  screenHeight = kResolutions[resolutionIndex].height;
}
