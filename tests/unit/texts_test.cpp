// The language texts: line numbering, reloads, numbers beyond the table, the
// fallback for a missing file and the language switch.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/message_box.h"
#include "services/settings.h"
#include "services/texts.h"
#include "support/temp_folder.h"

namespace {

// Copies entries 0 to size()-1 of the global table, so whole loads can be compared as vectors.
std::vector<std::string> TableContents() {
  std::vector<std::string> lines;
  for (size_t i = 0; i < texts.size(); ++i) lines.push_back(texts[i]);
  return lines;
}

class Texts : public ::testing::Test {
 protected:
  // Resetting the settings gives the default language, which loads czech.lng, as the tests that
  // never set language show. Clearing the message box log makes each test count only its own
  // boxes.
  void SetUp() override {
    ResetSettings();
    ClearMessageBoxLog();
  }
  void TearDown() override {
    ResetSettings();
    ClearMessageBoxLog();
  }
  TempGameFolder game;
};

TEST_F(Texts, EveryLineButCommentsTakesTheNextNumber) {
  struct Case {
    const char* what;
    std::string file;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {"comments first", "# [0] play\r\n#x\r\nPlay\r\n# [1]\r\nOptions\r\n", {"Play", "Options"}},
      {"empty lines are empty texts", "A\r\n\r\n\r\nD\r\n", {"A", "", "", "D"}},
      {"only a '#' at the very start is a comment", " # not a comment\r\n\t#\r\n#\r\n##\r\nx#\r\n",
       {" # not a comment", "\t#", "x#"}},
      {"lone LF ends a line too", "A\nB\r\nC\n", {"A", "B", "C"}},
      {"last line without a line end", "A\r\nB", {"A", "B"}},
      {"a final line end adds no empty text", "A\r\n", {"A"}},
      {"a lone CR belongs to the text", "A\rB\r\nC\r\n", {"A\rB", "C"}},
      {"blanks are kept", "  Music \r\nKilled by \r\n", {"  Music ", "Killed by "}},
      {"code page 1250 bytes stay as they are", "Hr\xE1t\r\nZp\xECt\r\n", {"Hr\xE1t", "Zp\xECt"}},
      {"a lone line end is one empty text", "\r\n", {""}},
      {"an empty file has no texts", "", {}},
      {"only comments", "#a\r\n#b", {}},
  };
  for (const Case& c : cases) {
    game.Write("czech.lng", c.file);
    EXPECT_TRUE(LoadTexts()) << c.what;
    EXPECT_EQ(TableContents(), c.texts) << c.what;
  }
  // No successful load shows any message box.
  EXPECT_TRUE(MessageBoxLog().empty());
}

TEST_F(Texts, AReloadReplacesTheTable) {
  game.Write("czech.lng", "a\r\nb\r\nc\r\nd\r\n");
  ASSERT_TRUE(LoadTexts());
  ASSERT_EQ(texts.size(), 4u);
  game.Write("czech.lng", "#x\r\nnew\r\n");
  ASSERT_TRUE(LoadTexts());
  EXPECT_EQ(TableContents(), std::vector<std::string>{"new"});
  // Index 1 lies past the new single-entry table, so it must read as empty and not as the old "b".
  EXPECT_EQ(texts[1], "") << "a text of the longer file must not survive the reload";
}

TEST_F(Texts, NumbersBeyondTheTableGiveAnEmptyText) {
  game.Write("czech.lng", "zero\r\none\r\n");
  ASSERT_TRUE(LoadTexts());
  const size_t beyond[] = {2, 3, 265, 100000, SIZE_MAX};  // SIZE_MAX: an int -1 passed in
  for (size_t n : beyond) EXPECT_EQ(texts[n], "") << n;
  EXPECT_EQ(texts[1], "one");
}

TEST_F(Texts, TheFileNameIsMatchedWithoutRegardToCase) {
  game.Write("Czech.LNG", "Hr\xE1t\r\n");
  // The file is stored as Czech.LNG, and the language setting is given in three letter cases.
  for (const char* name : {"CZECH", "czech", "cZeCh"}) {
    language = name;
    EXPECT_TRUE(LoadTexts()) << name;
    EXPECT_EQ(texts[0], "Hr\xE1t") << name;
  }
  EXPECT_TRUE(MessageBoxLog().empty());
}

TEST_F(Texts, AMissingFileFallsBackToTheOtherLanguageWithOneMessage) {
  struct Case {
    const char* language;
    const char* presentFile;
    const char* firstText;
    const char* missingName;
  };
  const Case cases[] = {
      {"czech", "English.lng", "Play", "czech.lng"},
      {"CZECH", "english.lng", "Play", "CZECH.lng"},
      {"ENGLISH", "czech.lng", "Hr\xE1t", "ENGLISH.lng"},
      {"english", "CZECH.LNG", "Hr\xE1t", "english.lng"},
      {"german", "english.lng", "Play", "german.lng"},
  };
  // Only the other language's file exists; for "german", English is the fallback. LoadTexts
  // returns false yet fills the table from that file. It shows one box that starts with "Error: "
  // and names the missing file as the setting plus ".lng", keeping the setting's letter case.
  for (const Case& c : cases) {
    TempGameFolder own;
    own.Write(c.presentFile, c.firstText + std::string("\r\nsecond\r\n"));
    ClearMessageBoxLog();
    language = c.language;
    EXPECT_FALSE(LoadTexts()) << c.language;
    EXPECT_EQ(TableContents(), (std::vector<std::string>{c.firstText, "second"})) << c.language;
    ASSERT_EQ(MessageBoxLog().size(), 1u) << c.language;
    const std::string& box = MessageBoxLog()[0];
    EXPECT_EQ(box.rfind("Error: ", 0), 0u) << box;
    EXPECT_NE(box.find(c.missingName), std::string::npos) << box;
    EXPECT_NE(box.find("Language file not found"), std::string::npos) << box;
    EXPECT_NE(box.find("Jazykový soubor"), std::string::npos) << box;
    EXPECT_EQ(language, c.language) << "the setting itself is not changed";
  }
}

TEST_F(Texts, WithNeitherFileTheTableIsEmptyWithOneMessage) {
  game.Write("czech.lng", "a\r\nb\r\n");
  ASSERT_TRUE(LoadTexts());
  ASSERT_EQ(texts.size(), 2u);
  // The file is deleted and the folder listings are forgotten after it, so the next load finds
  // neither language file.
  std::remove((game.path() + "/czech.lng").c_str());
  ForgetFolderListings();

  // With both files missing, the table is empty but still answers any index with "". One box names
  // czech.lng.
  EXPECT_FALSE(LoadTexts());
  EXPECT_EQ(texts.size(), 0u);
  EXPECT_EQ(texts[0], "");
  EXPECT_EQ(texts[199], "");
  ASSERT_EQ(MessageBoxLog().size(), 1u);
  EXPECT_NE(MessageBoxLog()[0].find("czech.lng"), std::string::npos);
}

TEST_F(Texts, SwitchingTheLanguageWritesTheSettingsAndReloads) {
  game.Write("czech.lng", "Hr\xE1t\r\n");
  game.Write("english.lng", "Play\r\n");
  struct Case {
    const char* before;
    const char* after;
    const char* firstText;
  };
  // Any spelling of english switches to ENGLISH, and anything else, German included, switches to
  // CZECH; the result is always upper case.
  const Case cases[] = {
      {"czech", "ENGLISH", "Play"},    {"CZECH", "ENGLISH", "Play"},
      {"German", "ENGLISH", "Play"},   {"english", "CZECH", "Hr\xE1t"},
      {"ENGLISH", "CZECH", "Hr\xE1t"}, {"EnGlIsH", "CZECH", "Hr\xE1t"},
  };
  for (const Case& c : cases) {
    language = c.before;
    musicVolume = 33;
    SwitchLanguage();
    EXPECT_EQ(language, c.after) << c.before;
    EXPECT_EQ(texts[0], c.firstText) << c.before;

    // The written file carries the new language and the other settings.
    ResetSettings();
    EXPECT_TRUE(ReadSettings()) << c.before;
    EXPECT_EQ(language, c.after) << c.before;
    EXPECT_EQ(musicVolume, 33) << c.before;
  }
  EXPECT_TRUE(MessageBoxLog().empty());
}

}  // namespace
