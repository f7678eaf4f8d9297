// The content generator: makes the game folder.
//
//   halvora_gen --out GAME_FOLDER --data SOURCE_DATA_FOLDER
//
// Writes every generated file deterministically, copies the hand-written data
// (converting the language files from UTF-8 to code page 1250 with CR LF),
// and creates the writable files a new player starts with. Files the player
// owns (settings.ini, best scores) are only created when missing, so a
// rebuild never resets them.
#include <cstdio>
#include <string>

#include "assets/random.h"
#include "platform/files.h"
#include "services/settings.h"
#include "services/status.h"
#include "tools/gen/content.h"
#include "tools/gen/data_copy.h"

namespace {

void WriteDefaultSettings() {
  if (FileExists("settings.ini")) return;
  // The initial settings (volumes 80, normal particles, background effects
  // on, 800 x 600), in English and at 32 bits.
  ResetSettings();
  language = "ENGLISH";
  colorDepth = 32;
  WriteSettings();
}

void WriteInitialBestScores() {
  SeedRandom(2007);
  bestScore = 0;
  if (!FileExists("SAVE\\space.top")) WriteBestScore(false);
  if (!FileExists("SAVE\\planet.top")) WriteBestScore(true);
}

}  // namespace

int main(int argc, char** argv) {
  std::string out, data;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string arg = argv[i];
    if (arg == "--out") out = argv[i + 1];
    else if (arg == "--data") data = argv[i + 1];
  }
  if (out.empty() || data.empty()) {
    fprintf(stderr, "usage: halvora_gen --out GAME_FOLDER --data SOURCE_DATA_FOLDER\n");
    return 2;
  }
  if (!MakeRealFolder(out)) {
    fprintf(stderr, "halvora_gen: cannot make %s\n", out.c_str());
    return 1;
  }
  SetGameRoot(out);
  for (const char* folder : {"tex", "sound", "model", "planet", "SPACE", "SAVE"}) {
    if (!MakeFolder(folder)) {
      fprintf(stderr, "halvora_gen: cannot make %s/%s\n", out.c_str(), folder);
      return 1;
    }
  }
  if (!CopyLanguageFiles(data, out)) return 1;
  WriteDefaultSettings();
  WriteInitialBestScores();
  bool ok = MakeImageContent();
  ok = MakeModelContent() && ok;
  ok = MakeSoundContent() && ok;
  return ok ? 0 : 1;
}
