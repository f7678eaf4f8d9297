// The reading rules of the game's text data files.
#include "assets/text_file.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_folder.h"

namespace {

TEST(TextFile, NumbersAcrossBlanksTabsAndBothLineEnds) {
  TextFile file;
  file.OpenBytes("  12\t-3.5\r\n\r\n  $1F\n\t7e1  \n.25");
  int32_t i = 0;
  float f = 0;
  ASSERT_TRUE(file.ReadInt(i));
  EXPECT_EQ(i, 12);
  ASSERT_TRUE(file.ReadFloat(f));
  EXPECT_EQ(f, -3.5f);
  ASSERT_TRUE(file.ReadInt(i));
  EXPECT_EQ(i, 31);
  ASSERT_TRUE(file.ReadFloat(f));
  EXPECT_EQ(f, 70.0f);
  ASSERT_TRUE(file.ReadFloat(f));
  EXPECT_EQ(f, 0.25f);
  EXPECT_TRUE(file.AtEnd());
  EXPECT_FALSE(file.Failed());

  // Past the last number: the end of the data fails the file.
  EXPECT_FALSE(file.ReadInt(i));
  EXPECT_TRUE(file.Failed());
  EXPECT_EQ(i, 31);
}

TEST(TextFile, NumberFollowedByTextAfterOneBlank) {
  for (std::string eol : {"\n", "\r\n"}) {
    SCOPED_TRACE(eol == "\n" ? "LF" : "CR LF");
    TextFile file;
    file.OpenBytes("3 Alpha  Centauri " + eol + "4 \x8A\xE1rka" + eol + "5" + eol + "6 last");
    int32_t n = 0;
    char c = 0;
    std::string text;

    ASSERT_TRUE(file.ReadInt(n));
    EXPECT_EQ(n, 3);
    ASSERT_TRUE(file.ReadChar(c));
    EXPECT_EQ(c, ' ');
    ASSERT_TRUE(file.ReadRestOfLine(text));
    EXPECT_EQ(text, "Alpha  Centauri ");  // inner and trailing blanks kept, no CR
    file.NextLine();

    ASSERT_TRUE(file.ReadInt(n));
    EXPECT_EQ(n, 4);
    ASSERT_TRUE(file.ReadChar(c));
    ASSERT_TRUE(file.ReadRestOfLine(text));
    EXPECT_EQ(text, "\x8A\xE1rka");  // code page 1250 bytes pass unchanged
    file.NextLine();

    // A number with no text after it: the character read is the line end,
    // which is how a loader notices the missing text. The line end stays, so
    // the rest of the line is empty and NextLine lands on the next line with
    // either kind of line end.
    ASSERT_TRUE(file.ReadInt(n));
    EXPECT_EQ(n, 5);
    ASSERT_TRUE(file.ReadChar(c));
    EXPECT_EQ(c, eol[0]);
    ASSERT_TRUE(file.ReadRestOfLine(text));
    EXPECT_EQ(text, "");
    file.NextLine();

    // The last line needs no line end.
    ASSERT_TRUE(file.ReadInt(n));
    EXPECT_EQ(n, 6);
    ASSERT_TRUE(file.ReadChar(c));
    ASSERT_TRUE(file.ReadRestOfLine(text));
    EXPECT_EQ(text, "last");
    EXPECT_TRUE(file.AtEnd());
    EXPECT_FALSE(file.Failed());
  }
}

TEST(TextFile, ReadLineSplitsOnLfAndCrLf) {
  struct Case {
    const char* content;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"a\r\nb\n\nc", {"a", "b", "", "c"}},
      {"a\n", {"a"}},  // an empty last line after the final line end is no line
      {"a\r\n\r\n", {"a", ""}},
      {"\n", {""}},
      {"", {}},
      {" x \r\n", {" x "}},
      {"mid\rline\n", {"mid\rline"}},  // a lone CR is an ordinary character
  };
  for (const Case& c : cases) {
    TextFile file;
    file.OpenBytes(c.content);
    std::vector<std::string> lines;
    std::string line;
    while (file.ReadLine(line)) lines.push_back(line);
    EXPECT_EQ(lines, c.lines) << '"' << c.content << '"';
    EXPECT_TRUE(file.Failed()) << '"' << c.content << '"';
  }
}

TEST(TextFile, NextLineSkipsTheRestIncludingItsLineEnd) {
  TextFile file;
  file.OpenBytes("# a comment 1 2 3\r\n42 # and another\n\n7");
  int32_t n = 0;
  file.NextLine();
  ASSERT_TRUE(file.ReadInt(n));
  EXPECT_EQ(n, 42);
  file.NextLine();
  file.NextLine();  // the empty line
  ASSERT_TRUE(file.ReadInt(n));
  EXPECT_EQ(n, 7);
  file.NextLine();  // at the end: stays there
  EXPECT_TRUE(file.AtEnd());
  EXPECT_FALSE(file.Failed());
}

TEST(TextFile, MalformedNumbersFailTheFile) {
  struct Case {
    const char* content;
    bool asFloat;
  };
  const Case cases[] = {
      {"1,5", true},   {"12abc", false}, {"1.5", false}, {"x", false},
      {"--2", true},   {"1e500", true},  {"1e39", true},  // beyond the float range
      {"2147483648", false}, {"\xE1", false},             // code page letters are no blanks
      {"   \r\n\t ", false}, {"", true},                  // no number at all
  };
  for (const Case& c : cases) {
    TextFile file;
    file.OpenBytes(c.content);
    int32_t i = 99;
    float f = 99;
    bool ok = c.asFloat ? file.ReadFloat(f) : file.ReadInt(i);
    EXPECT_FALSE(ok) << '"' << c.content << '"';
    EXPECT_TRUE(file.Failed()) << '"' << c.content << '"';
    EXPECT_EQ(i, 99);
    EXPECT_EQ(f, 99.0f);
  }
  TextFile fine;
  fine.OpenBytes("3.4e38 -7");
  float f = 0;
  EXPECT_TRUE(fine.ReadFloat(f));
  EXPECT_TRUE(fine.ReadFloat(f));
  EXPECT_EQ(f, -7.0f);
}

TEST(TextFile, AFailedReadStaysFailed) {
  TextFile file;
  file.OpenBytes("1 x 2\nline\n");
  int32_t n = 0;
  ASSERT_TRUE(file.ReadInt(n));
  EXPECT_FALSE(file.ReadInt(n));  // "x"
  EXPECT_TRUE(file.Failed());

  // Good data follows, but every later read refuses.
  float f = 0;
  char c = 0;
  std::string text = "unchanged";
  EXPECT_FALSE(file.ReadInt(n));
  EXPECT_FALSE(file.ReadFloat(f));
  EXPECT_FALSE(file.ReadChar(c));
  EXPECT_FALSE(file.ReadRestOfLine(text));
  file.NextLine();
  EXPECT_FALSE(file.ReadLine(text));
  EXPECT_EQ(n, 1);
  EXPECT_EQ(text, "unchanged");
  EXPECT_TRUE(file.Failed());

  // New content clears the failure.
  file.OpenBytes("5");
  EXPECT_FALSE(file.Failed());
  EXPECT_TRUE(file.ReadInt(n));
  EXPECT_EQ(n, 5);
}

TEST(TextFile, ReadCharFailsAtTheEnd) {
  TextFile file;
  file.OpenBytes("ab");
  char c = 0;
  EXPECT_TRUE(file.ReadChar(c));
  EXPECT_TRUE(file.ReadChar(c));
  EXPECT_EQ(c, 'b');
  std::string text = "x";
  EXPECT_TRUE(file.ReadRestOfLine(text));  // an empty rest at the very end
  EXPECT_EQ(text, "");
  EXPECT_FALSE(file.ReadChar(c));
  EXPECT_TRUE(file.Failed());
}

TEST(TextFile, OpensGamePathsInAnyLetterCase) {
  TempGameFolder folder;
  folder.Write("SPACE/Galaxy.ini", "8\r\nSol\r\n");
  TextFile file;
  ASSERT_TRUE(file.Open("space\\GALAXY.INI"));
  int32_t n = 0;
  std::string name;
  ASSERT_TRUE(file.ReadInt(n));
  EXPECT_EQ(n, 8);
  file.NextLine();
  ASSERT_TRUE(file.ReadLine(name));
  EXPECT_EQ(name, "Sol");
  EXPECT_FALSE(file.Failed());
}

TEST(TextFile, AMissingFileIsAFailedFile) {
  TempGameFolder folder;
  folder.Write("SAVE/present.dat", "1 2 3");
  TextFile file;
  ASSERT_TRUE(file.Open("SAVE\\present.dat"));
  int32_t n = 0;
  ASSERT_TRUE(file.ReadInt(n));

  // Reopening on a missing file must not leave the old content readable.
  EXPECT_FALSE(file.Open("SAVE\\missing.dat"));
  EXPECT_TRUE(file.Failed());
  EXPECT_FALSE(file.ReadInt(n));
  std::string line;
  EXPECT_FALSE(file.ReadLine(line));
  EXPECT_EQ(n, 1);

  TextFile fresh;
  EXPECT_FALSE(fresh.Open("nowhere\\at\\all.txt"));
  EXPECT_TRUE(fresh.Failed());
}

}  // namespace
