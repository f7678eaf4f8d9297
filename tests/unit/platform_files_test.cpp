// Game paths: '\' separators, case-insensitive components, masks, atomic writes.
#include <gtest/gtest.h>

#include "platform/files.h"
#include "support/temp_folder.h"

namespace {

// Each '\' or '/' separated component is matched against the real folder entries without regard to
// case, and the real spelling is returned. A component with no match keeps the caller's spelling,
// so paths for files yet to be created still resolve to a usable location.
TEST(GamePaths, ResolveMatchesEachComponentWithoutRegardToCase) {
  TempGameFolder game;
  game.Write("SAVE/space.top", "x");
  game.Write("tex/Interface/Logo.jpg", "x");
  game.Write("english.lng", "x");
  struct Case {
    const char* gamePath;
    const char* real;
  };
  const Case cases[] = {
      {"SAVE\\space.top", "SAVE/space.top"},
      {"save\\SPACE.TOP", "SAVE/space.top"},
      {"TEX\\interface\\logo.JPG", "tex/Interface/Logo.jpg"},
      {"ENGLISH.lng", "english.lng"},
      {"save/space.top", "SAVE/space.top"},       // '/' works too
      {"save\\\\space.top", "SAVE/space.top"},    // doubled separators collapse
      {"save\\new.sav", "SAVE/new.sav"},          // a missing file keeps its own spelling
      {"NoSuchDir\\File.txt", "NoSuchDir/File.txt"},
  };
  // The expected result is the temp game folder, then '/', then the on-disk spelling, so the
  // resolved path always uses '/' whatever separator the game path used.
  for (const Case& c : cases)
    EXPECT_EQ(ResolvePath(c.gamePath), game.path() + "/" + c.real) << c.gamePath;
  EXPECT_TRUE(FileExists("Save\\Space.Top"));
  EXPECT_FALSE(FileExists("save"));  // a folder is not a file
  EXPECT_FALSE(FileExists("save\\planet.top"));
}

// When two entries differ only in case, the one spelled exactly as asked is chosen instead of
// whichever the folder listing returns first.
TEST(GamePaths, AnExactMatchWinsOverOtherCases) {
  TempGameFolder game;
  game.Write("data/a.txt", "lower");
  game.Write("data/A.txt", "upper");
  EXPECT_EQ(ResolvePath("data\\A.txt"), game.path() + "/data/A.txt");
  EXPECT_EQ(ResolvePath("data\\a.txt"), game.path() + "/data/a.txt");
}

TEST(GamePaths, FindFilesMatchesMasksInAFixedOrder) {
  TempGameFolder game;
  for (const char* name : {"b_head.skin", "A_head.skin", "upper.skin", "head.md3", "a_HEAD.SKIN"})
    game.Write(std::string("model/") + name, "x");
  // The mask matches case-insensitively, so "a_HEAD.SKIN" is found and "upper.skin" is not. The
  // results come back in byte order: 'A' (65) sorts before 'a' (97), which sorts before 'b' (98).
  std::vector<std::string> found = FindFiles("MODEL", "*_head.skin");
  std::vector<std::string> expected = {"A_head.skin", "a_HEAD.SKIN", "b_head.skin"};
  EXPECT_EQ(found, expected);
  EXPECT_EQ(FindFiles("model", "head.md?"), std::vector<std::string>{"head.md3"});
  EXPECT_TRUE(FindFiles("missing", "*").empty());
}

TEST(GamePaths, AtomicWriteReplacesTheWholeFileAndLeavesNoTemporary) {
  TempGameFolder game;
  game.Write("SAVE/keep.txt", "old content that is longer");
  const char text[] = "new";
  // The new text is shorter than the old, so a write that did not replace the whole file would
  // leave the old tail behind. No "keep.txt.tmp" may remain afterwards.
  ASSERT_TRUE(WriteFileAtomic("save\\KEEP.txt", text, 3));
  EXPECT_EQ(game.Read("SAVE/keep.txt"), "new");
  EXPECT_FALSE(game.Exists("SAVE/keep.txt.tmp"));
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(ReadWholeFile("Save\\Keep.TXT", bytes));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "new");
  // The vector still holds "new" from the read above, so an empty result shows that a failed read
  // clears it.
  EXPECT_FALSE(ReadWholeFile("save\\none.txt", bytes));
  EXPECT_TRUE(bytes.empty());
  // A folder that does not exist cannot be written into: reported, not crashed.
  EXPECT_FALSE(WriteFileAtomic("nofolder\\x.txt", text, 3));
  EXPECT_TRUE(MakeFolder("nofolder"));
  // A folder that already exists under a different case still counts as success.
  EXPECT_TRUE(MakeFolder("NOFOLDER"));  // already there under another case
  EXPECT_TRUE(WriteFileAtomic("nofolder\\x.txt", text, 3));
}

}  // namespace
