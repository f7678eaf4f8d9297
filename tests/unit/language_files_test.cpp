// The language source files in data/: the game addresses every text by its
// line number, so both files must have the same numbering, every line must
// survive the conversion to code page 1250, and the texts that are glued to
// names and numbers must keep their blanks.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "assets/codepage.h"

namespace {

// Every number the game may ask for: 0..265.
constexpr size_t kTextCount = 266;

const char* const kLanguageFiles[] = {"english.lng", "czech.lng"};

// The numbers no part of the game shows; their lines are kept empty so that
// the numbering after them stays put.
const std::set<size_t> kUnusedTexts = {25,  26,  35,  37,  39,  40,  42,  76, 77,
                                       143, 177, 184, 186, 187, 188, 191, 264};

struct SourceLine {
  int lineNumber;  // 1-based, for messages
  std::string text;
};

struct LanguageSource {
  bool read = false;
  std::vector<SourceLine> lines;  // every line of the file, comments included
  std::vector<size_t> textLines;  // index into `lines` of text n
};

// Splits the file the way the game reads it: LF ends a line, a CR before it
// belongs to the line end, a final LF does not start another line, and a line
// whose first character is '#' takes no number.
LanguageSource ReadSource(const std::string& name) {
  LanguageSource source;
  std::ifstream in(std::string(HALVORA_DATA_DIR) + "/" + name, std::ios::binary);
  if (!in) return source;
  std::stringstream bytes;
  bytes << in.rdbuf();
  const std::string all = bytes.str();
  source.read = true;

  size_t start = 0;
  int lineNumber = 1;
  while (start < all.size()) {
    size_t end = all.find('\n', start);
    if (end == std::string::npos) end = all.size();
    std::string line = all.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] != '#') source.textLines.push_back(source.lines.size());
    source.lines.push_back({lineNumber, line});
    start = end + 1;
    ++lineNumber;
  }
  return source;
}

// The number in a "# [n] role" comment, or -1 when the line is not one.
long NumberedComment(const std::string& line) {
  if (line.rfind("# [", 0) != 0) return -1;
  size_t close = line.find(']', 3);
  if (close == std::string::npos || close == 3) return -1;
  long n = 0;
  for (size_t i = 3; i < close; ++i) {
    if (line[i] < '0' || line[i] > '9') return -1;
    n = n * 10 + (line[i] - '0');
  }
  return n;
}

TEST(LanguageFiles, EveryTextHasItsNumberAndTheCommentNamesIt) {
  for (const char* name : kLanguageFiles) {
    SCOPED_TRACE(name);
    const LanguageSource source = ReadSource(name);
    ASSERT_TRUE(source.read) << "cannot read " << HALVORA_DATA_DIR << "/" << name;
    ASSERT_EQ(source.textLines.size(), kTextCount);

    for (size_t n = 0; n < kTextCount; ++n) {
      const size_t at = source.textLines[n];
      ASSERT_GT(at, 0u) << "text " << n << " has no comment before it";
      const SourceLine& comment = source.lines[at - 1];
      EXPECT_EQ(NumberedComment(comment.text), static_cast<long>(n))
          << "line " << comment.lineNumber << " should be \"# [" << n << "] ...\" but is \""
          << comment.text << "\"";
    }
    // A numbered comment with no text after it means a text line went missing
    // and the numbers after it have shifted.
    size_t numbered = 0;
    for (const SourceLine& line : source.lines)
      if (NumberedComment(line.text) >= 0) ++numbered;
    EXPECT_EQ(numbered, kTextCount);
  }
}

TEST(LanguageFiles, EveryLineSurvivesTheCodePageConversion) {
  for (const char* name : kLanguageFiles) {
    SCOPED_TRACE(name);
    const LanguageSource source = ReadSource(name);
    ASSERT_TRUE(source.read);
    for (const SourceLine& line : source.lines) {
      // Comments are converted with the rest of the file, so they count too.
      const std::string cp1250 = Cp1250FromUtf8(line.text);
      EXPECT_EQ(Utf8FromCp1250(cp1250), line.text)
          << "line " << line.lineNumber << " has a character outside code page 1250";
    }
  }
}

TEST(LanguageFiles, ExactlyTheUnusedNumbersAreEmptyInBothLanguages) {
  std::vector<std::set<size_t>> emptyPerFile;
  for (const char* name : kLanguageFiles) {
    SCOPED_TRACE(name);
    const LanguageSource source = ReadSource(name);
    ASSERT_TRUE(source.read);
    ASSERT_EQ(source.textLines.size(), kTextCount);
    std::set<size_t> empty;
    for (size_t n = 0; n < kTextCount; ++n)
      if (source.lines[source.textLines[n]].text.empty()) empty.insert(n);
    // An empty text where the game shows one would be a blank menu item or
    // message; a text at an unused number means the numbering has shifted.
    EXPECT_EQ(empty, kUnusedTexts);
    emptyPerFile.push_back(empty);
  }
  EXPECT_EQ(emptyPerFile[0], emptyPerFile[1]);
}

TEST(LanguageFiles, TextsJoinedToNamesKeepTheirBlanks) {
  struct Case {
    size_t n;
    bool leadingBlank;
    bool trailingBlank;
  };
  // 192: "Killed by " + killer; 193 and 194: victim + " ..."; 194 also stands
  // alone in an empty save slot; 265: "Music " + "#1 :".
  const Case marked[] = {
      {192, false, true},
      {193, true, false},
      {194, true, false},
      {265, false, true},
  };
  for (const char* name : kLanguageFiles) {
    SCOPED_TRACE(name);
    const LanguageSource source = ReadSource(name);
    ASSERT_TRUE(source.read);
    ASSERT_EQ(source.textLines.size(), kTextCount);
    auto text = [&](size_t n) -> const std::string& { return source.lines[source.textLines[n]].text; };

    std::set<size_t> markedNumbers;
    for (const Case& c : marked) {
      markedNumbers.insert(c.n);
      const std::string& s = text(c.n);
      ASSERT_GE(s.size(), 2u) << "text " << c.n << " is \"" << s << "\"";
      EXPECT_EQ(s.front() == ' ', c.leadingBlank) << "text " << c.n << " is \"" << s << "\"";
      EXPECT_EQ(s.back() == ' ', c.trailingBlank) << "text " << c.n << " is \"" << s << "\"";
      // Exactly one blank: a second one would show as a gap in the message.
      if (c.leadingBlank) {
        EXPECT_NE(s[1], ' ') << "text " << c.n;
      }
      if (c.trailingBlank) {
        EXPECT_NE(s[s.size() - 2], ' ') << "text " << c.n;
      }
    }
    // Every other text is placed or joined by the code, which adds its own
    // blanks; a stray blank or tab at either end would shift it.
    for (size_t n = 0; n < kTextCount; ++n) {
      if (markedNumbers.count(n) || text(n).empty()) continue;
      const std::string& s = text(n);
      EXPECT_TRUE(s.front() != ' ' && s.front() != '\t' && s.back() != ' ' && s.back() != '\t')
          << "text " << n << " is \"" << s << "\"";
    }
  }
}

}  // namespace
