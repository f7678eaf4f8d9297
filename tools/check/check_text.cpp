/*
 * Loads each language's texts through the game's own LoadTexts, choosing the language by setting
 * the global first, and reports a file whose text count differs from kTextCount.
 */
#include "services/settings.h"
#include "services/texts.h"
#include "tools/check/check.h"

namespace {
// Every index the game addresses exists in both languages.
constexpr size_t kTextCount = 266;
}  // namespace

void CheckTextData(CheckReport& report) {
  for (const char* name : {"CZECH", "ENGLISH"}) {
    language = name;
    LoadTexts();
    ++report.filesChecked;
    std::string file = std::string(name) + ".lng";
    if (texts.size() != kTextCount)
      report.Problem(file, "has " + std::to_string(texts.size()) + " texts, the game uses " +
                               std::to_string(kTextCount));
  }
}
