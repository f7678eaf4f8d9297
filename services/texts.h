// The language texts: every text the game shows, by number, from the
// language file named by the `language` setting plus ".lng".
//
// A language file is code page 1250 text, one text per line (CR LF or a lone
// LF ends a line). A line whose very first character is '#' is a comment;
// every other line, an empty one included, takes the next number. Texts are
// used exactly as they stand.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class TextTable {
 public:
  // The text with number n; an empty text for a number the file does not
  // have, so a short or missing language file never reads out of bounds.
  const std::string& operator[](size_t n) const { return n < lines_.size() ? lines_[n] : empty_; }
  size_t size() const { return lines_.size(); }

 private:
  friend bool LoadTexts();
  std::vector<std::string> lines_;
  std::string empty_;
};

// The table of the current language. Owned by this module; filled by
// LoadTexts at start and again after each language switch.
extern TextTable texts;

// Replaces the table with the texts of `language` + ".lng" (found without
// regard to letter case). When that file cannot be read, the other language's
// file is used instead ("czech" for "english", "english" for anything else)
// and one message box names the missing file; when neither can be read the
// table is left empty, with the same single message. True when the file of
// `language` itself was read.
bool LoadTexts();

// The options menu's language switch: "ENGLISH" unless the language is
// already English (in any letter case), then "CZECH"; the settings are
// written and the texts reloaded.
void SwitchLanguage();
