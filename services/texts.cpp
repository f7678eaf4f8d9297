#include "services/texts.h"

#include <utility>

#include "assets/codepage.h"
#include "assets/message_box.h"
#include "assets/text_file.h"
#include "assets/text_utils.h"
#include "services/settings.h"

TextTable texts;

namespace {

// Reads one language file into `lines`. False when the file cannot be read.
bool ReadLanguageFile(const std::string& fileName, std::vector<std::string>& lines) {
  TextFile file;
  if (!file.Open(fileName)) return false;
  std::string line;
  while (file.ReadLine(line))
    if (line.empty() || line[0] != '#') lines.push_back(line);
  return true;
}

}  // namespace

bool LoadTexts() {
  std::vector<std::string> lines;
  std::string fileName = language + ".lng";
  bool found = ReadLanguageFile(fileName, lines);
  if (!found) {
    lines.clear();
    std::string other = LowerAscii(language) == "english" ? "czech.lng" : "english.lng";
    ReadLanguageFile(other, lines);
    GameMessageBox("Error", Cp1250FromUtf8("Jazykový soubor nebyl nalezen: ") + fileName +
                                Cp1250FromUtf8(" - Language file not found: ") + fileName);
  }
  // Every load starts from number 0: a shorter file gives a shorter table.
  texts.lines_ = std::move(lines);
  return found;
}

void SwitchLanguage() {
  language = LowerAscii(language) != "english" ? "ENGLISH" : "CZECH";
  WriteSettings();
  LoadTexts();
}
