/*
 * Copies the hand-written .lng files from the data folder into the game folder, turning UTF-8 with
 * any line ends into code page 1250 with CR LF. A file with a character the code page lacks is
 * reported and skipped, while the other files are still copied.
 */
#include "tools/gen/data_copy.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "assets/codepage.h"

namespace fs = std::filesystem;

bool MakeRealFolder(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  return fs::is_directory(path, ec);
}

bool ConvertLanguageText(const std::string& utf8, std::string& cp1250) {
  cp1250.clear();
  std::string normalised;
  normalised.reserve(utf8.size() + utf8.size() / 16);
  for (size_t i = 0; i < utf8.size(); ++i) {
    // Stray CRs are dropped and each LF gets one CR in front, so "a\r\nb" and "a\nb" both become
    // "a\r\nb".
    if (utf8[i] == '\r') continue;
    if (utf8[i] == '\n') normalised += '\r';
    normalised += utf8[i];
  }
  cp1250 = Cp1250FromUtf8(normalised);
  // Characters outside the code page come back as '?': the round trip shows them.
  return Utf8FromCp1250(cp1250) == normalised;
}

bool CopyLanguageFiles(const std::string& dataFolder, const std::string& gameFolder) {
  std::error_code ec;
  bool ok = true;
  for (const auto& entry : fs::directory_iterator(dataFolder, ec)) {
    if (entry.path().extension() != ".lng") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    std::string converted;
    if (!ConvertLanguageText(s.str(), converted)) {
      fprintf(stderr, "halvora_gen: %s has characters outside code page 1250\n",
              entry.path().c_str());
      ok = false;
      continue;
    }
    std::ofstream out(fs::path(gameFolder) / entry.path().filename(), std::ios::binary);
    out << converted;
    if (!out) {
      fprintf(stderr, "halvora_gen: cannot write %s\n", entry.path().filename().c_str());
      ok = false;
    }
  }
  // The iterator's error is checked only after the loop, because a folder that cannot be opened
  // yields no entries at all and would otherwise pass silently.
  if (ec) {
    fprintf(stderr, "halvora_gen: cannot read %s\n", dataFolder.c_str());
    return false;
  }
  return ok;
}
