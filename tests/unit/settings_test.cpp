// The settings file: exact bytes written, values read back, range rules and
// the fallback for a missing or damaged file.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "services/settings.h"
#include "support/temp_folder.h"

namespace {

// The comment lines as code page 1250 bytes, spelled out so that a fault in
// the code page conversion shows here too.
const std::string kComment1 =
    "[language]   // do not change the row of parameters in file! - "
    "Nem\xEC\xF2te po\xF8"
    "ad\xED parametr\xF9";
const std::string kComment11 = "[resolution]  // rozli\x9A" "en\xED";

// A settings file with the given value lines and the game's comment lines.
std::string SettingsFile(const std::string& lang, const std::string& music, const std::string& sound,
                         const std::string& particles, const std::string& background,
                         const std::string& resolution, const std::string& bpp,
                         const std::string& eol = "\r\n") {
  // Builds fourteen lines, each comment line followed by its value line, and each one ends with
  // eol, the last included.
  return kComment1 + eol + lang + eol +                                        //
         "[music volume] // hudba - hlasitost   0 = OFF" + eol + music + eol +  //
         "[sound volume] // zvuk - hlasitost    0 = OFF" + eol + sound + eol +  //
         "[particles]    //mnozstvi castic" + eol + particles + eol +           //
         "[efects on background]  // efekty na pozadi" + eol + background + eol +
         kComment11 + eol + resolution + eol +  //
         "[bpp]  // bpp" + eol + bpp + eol;
}

// Settings live in globals, so they are reset before and after each test to keep values from
// leaking into the next one.
class Settings : public ::testing::Test {
 protected:
  void SetUp() override { ResetSettings(); }
  void TearDown() override { ResetSettings(); }
  // Each test gets its own game folder, and "settings.ini" is read and written inside it.
  TempGameFolder game;
};

// Compares the written file byte for byte: the comment texts, the value order and CRLF after every
// line.
TEST_F(Settings, WritesTheFourteenLinesExactly) {
  language = "ENGLISH";
  musicVolume = 80;
  soundVolume = 0;
  particleAmount = 2;
  backgroundEffects = 1;
  resolutionIndex = 3;
  colorDepth = 16;
  ASSERT_TRUE(WriteSettings());
  EXPECT_EQ(game.Read("settings.ini"), SettingsFile("ENGLISH", "80", "0", "2", "1", "3", "16"));
  EXPECT_FALSE(game.Exists("settings.ini.tmp"));

  // A set flag of any value is written as 1; the language keeps its bytes.
  backgroundEffects = 7;
  // A non-ASCII language value is written back with its bytes unchanged.
  language = "\xE8" "esky";
  ASSERT_TRUE(WriteSettings());
  EXPECT_EQ(game.Read("settings.ini"), SettingsFile("\xE8" "esky", "80", "0", "2", "1", "3", "16"));
}

// After each write the globals are reset before reading, so the values checked can only have come
// from the file. Every case has non-zero volumes, so both enabled flags stay at their reset value
// of 1.
TEST_F(Settings, WhatIsWrittenReadsBackTheSame) {
  struct Case {
    const char* language;
    int8_t music, sound, particles;
    uint8_t background, resolution, bpp;
  };
  const Case cases[] = {
      {"CZECH", 100, 55, 0, 0, 0, 16},
      {"ENGLISH", 1, 100, 2, 1, 3, 32},
      {"czech", 80, 80, 1, 1, 2, 32},
  };
  for (const Case& c : cases) {
    ResetSettings();
    language = c.language;
    musicVolume = c.music;
    soundVolume = c.sound;
    particleAmount = c.particles;
    backgroundEffects = c.background;
    resolutionIndex = c.resolution;
    colorDepth = c.bpp;
    ASSERT_TRUE(WriteSettings());
    ResetSettings();
    EXPECT_TRUE(ReadSettings()) << c.language;
    EXPECT_EQ(language, c.language);
    EXPECT_EQ(musicVolume, c.music) << c.language;
    EXPECT_EQ(soundVolume, c.sound) << c.language;
    EXPECT_EQ(particleAmount, c.particles) << c.language;
    EXPECT_EQ(backgroundEffects, c.background) << c.language;
    EXPECT_EQ(resolutionIndex, c.resolution) << c.language;
    EXPECT_EQ(colorDepth, c.bpp) << c.language;
    EXPECT_EQ(musicEnabled, 1) << c.language;
    EXPECT_EQ(soundEnabled, 1) << c.language;
  }
}

TEST_F(Settings, ValuesAreKeptInRange) {
  struct Case {
    const char* what;
    const char *music, *sound, *particles, *background, *resolution, *bpp;
    int8_t musicAfter, soundAfter, particlesAfter;
    uint8_t backgroundAfter, resolutionAfter, bppAfter;
  };
  // Volumes are clamped to 0..100, particles to 0..2 and resolution to 0..3. The background flag
  // keeps only the low byte, so 256 and -256 both give 0. Resolution 256 gives 3, not 0, because
  // the clamp happens before narrowing to a byte. A colour depth whose low byte is zero (0, 256)
  // becomes 32. Text after the number, set off by whitespace, is ignored.
  const Case cases[] = {
      {"plain values", "80", "60", "1", "1", "1", "16", 80, 60, 1, 1, 1, 16},
      {"only the low byte of the flag counts", "80", "80", "1", "256", "0", "32", 80, 80, 1, 0, 0, 32},
      {"any non-zero low byte sets the flag", "80", "80", "1", "2", "0", "32", 80, 80, 1, 1, 0, 32},
      {"negative flag with a zero low byte", "80", "80", "1", "-256", "0", "32", 80, 80, 1, 0, 0, 32},
      {"volumes above 100", "300", "101", "1", "1", "0", "32", 100, 100, 1, 1, 0, 32},
      {"negative volumes", "-5", "-128", "1", "1", "0", "32", 0, 0, 1, 1, 0, 32},
      {"particles above 2", "80", "80", "7", "1", "0", "32", 80, 80, 2, 1, 0, 32},
      {"negative particles", "80", "80", "-1", "1", "0", "32", 80, 80, 0, 1, 0, 32},
      {"resolution above 3", "80", "80", "1", "1", "9", "32", 80, 80, 1, 1, 3, 32},
      {"resolution 256 is not 0", "80", "80", "1", "1", "256", "32", 80, 80, 1, 1, 3, 32},
      {"negative resolution", "80", "80", "1", "1", "-2", "32", 80, 80, 1, 1, 0, 32},
      {"colour depth 0", "80", "80", "1", "1", "0", "0", 80, 80, 1, 1, 0, 32},
      {"colour depth 256 has a zero byte", "80", "80", "1", "1", "0", "256", 80, 80, 1, 1, 0, 32},
      {"a comment after the number", "75 // loud", "  60\tx", "2 ;", "1 on", "2 (1280)", "16 bits", 75,
       60, 2, 1, 2, 16},
  };
  for (const Case& c : cases) {
    ResetSettings();
    game.Write("settings.ini",
               SettingsFile("CZECH", c.music, c.sound, c.particles, c.background, c.resolution, c.bpp));
    EXPECT_TRUE(ReadSettings()) << c.what;
    EXPECT_EQ(musicVolume, c.musicAfter) << c.what;
    EXPECT_EQ(soundVolume, c.soundAfter) << c.what;
    EXPECT_EQ(particleAmount, c.particlesAfter) << c.what;
    EXPECT_EQ(backgroundEffects, c.backgroundAfter) << c.what;
    EXPECT_EQ(resolutionIndex, c.resolutionAfter) << c.what;
    EXPECT_EQ(colorDepth, c.bppAfter) << c.what;
  }
}

// A flag read as 2 is stored as 1, so the rewritten file differs from the one that was read.
TEST_F(Settings, BackgroundValueTwoIsWrittenBackAsOne) {
  game.Write("settings.ini", SettingsFile("CZECH", "80", "80", "1", "2", "0", "32"));
  ASSERT_TRUE(ReadSettings());
  ASSERT_TRUE(WriteSettings());
  EXPECT_EQ(game.Read("settings.ini"), SettingsFile("CZECH", "80", "80", "1", "1", "0", "32"));
}

// ReadSettings clears an enabled flag when its volume is 0 but never sets one. After the second
// read, music stays off from the first read even though its volume is now 80. Only ResetSettings
// brings both flags back to 1.
TEST_F(Settings, AZeroVolumeSwitchesOffButANonZeroOneDoesNotSwitchOn) {
  game.Write("settings.ini", SettingsFile("CZECH", "0", "80", "1", "1", "0", "32"));
  ASSERT_TRUE(ReadSettings());
  EXPECT_EQ(musicEnabled, 0);
  EXPECT_EQ(soundEnabled, 1);

  game.Write("settings.ini", SettingsFile("CZECH", "80", "0", "1", "1", "0", "32"));
  ASSERT_TRUE(ReadSettings());
  EXPECT_EQ(musicVolume, 80);
  EXPECT_EQ(musicEnabled, 0) << "a non-zero volume keeps the flag as it was";
  EXPECT_EQ(soundEnabled, 0);

  // At the next start the flags begin at 1 again, so music is back on.
  ResetSettings();
  game.Write("settings.ini", SettingsFile("CZECH", "80", "80", "1", "1", "0", "32"));
  ASSERT_TRUE(ReadSettings());
  EXPECT_EQ(musicEnabled, 1);
  EXPECT_EQ(soundEnabled, 1);
}

// Only every second line is read as a value, whatever the comment lines hold, even "12 34".
// LF-only line ends work, and in the second file a final value with no line end is still read.
TEST_F(Settings, CommentTextsAndLineEndsDoNotMatter) {
  std::string lfFile = SettingsFile("CZECH", "40", "30", "2", "0", "1", "16", "\n");
  std::string otherComments =
      "x\r\nCZECH\r\n\r\n40\r\n12 34\r\n30\r\n#\r\n2\r\n[]\r\n0\r\nresolution\r\n1\r\n\r\n16";
  for (const std::string& file : {lfFile, otherComments}) {
    ResetSettings();
    game.Write("settings.ini", file);
    EXPECT_TRUE(ReadSettings());
    EXPECT_EQ(language, "CZECH");
    EXPECT_EQ(musicVolume, 40);
    EXPECT_EQ(soundVolume, 30);
    EXPECT_EQ(particleAmount, 2);
    EXPECT_EQ(backgroundEffects, 0);
    EXPECT_EQ(resolutionIndex, 1);
    EXPECT_EQ(colorDepth, 16);
  }
}

// Spaces around the language are kept; that line is not trimmed.
TEST_F(Settings, TheLanguageLineIsKeptAsItStands) {
  game.Write("settings.ini", SettingsFile(" English ", "80", "80", "1", "1", "0", "32"));
  ASSERT_TRUE(ReadSettings());
  EXPECT_EQ(language, " English ");
}

TEST_F(Settings, AMissingOrDamagedFileGivesTheInitialValuesAndAFreshFile) {
  // The file a fallback must leave behind: initial values, colour depth 32.
  const std::string fresh = SettingsFile("czech", "80", "80", "1", "1", "0", "32");
  // A known-good file with non-initial values, cut in two of the cases: before the bpp value (its
  // last "16"), and at the music value (its first "10").
  const std::string good = SettingsFile("ENGLISH", "10", "20", "2", "0", "3", "16");
  struct Case {
    const char* what;
    bool writeFile;
    std::string content;
  };
  // A value line must be a whole number that fits in 32 bits, with at most whitespace-separated
  // text after it. "20x", a word, an empty or blank line, an empty language line, or a file cut
  // short all count as damage.
  const Case cases[] = {
      {"missing file", false, ""},
      {"empty file", true, ""},
      {"value line with a word", true, SettingsFile("ENGLISH", "loud", "20", "2", "0", "3", "16")},
      {"empty value line", true, SettingsFile("ENGLISH", "10", "20", "2", "0", "", "16")},
      {"blank value line", true, SettingsFile("ENGLISH", "10", "20", "2", "0", "3", " \t ")},
      {"number with junk glued on", true, SettingsFile("ENGLISH", "10", "20x", "2", "0", "3", "16")},
      {"number beyond 32 bits", true, SettingsFile("ENGLISH", "10", "20", "2", "99999999999", "3", "16")},
      {"empty language line", true, SettingsFile("", "10", "20", "2", "0", "3", "16")},
      {"file cut before the last value", true, good.substr(0, good.rfind("16"))},
      {"file cut after the comments", true, good.substr(0, good.find("10"))},
  };
  for (const Case& c : cases) {
    // Leave other values in the variables so the reset is visible.
    language = "ENGLISH";
    // Every global starts away from its initial value, so a missed reset in the fallback shows up
    // as a failure.
    musicVolume = 5;
    soundVolume = 6;
    musicEnabled = 0;
    soundEnabled = 0;
    particleAmount = 2;
    backgroundEffects = 0;
    resolutionIndex = 2;
    colorDepth = 16;
    screenWidth = 1280;
    screenHeight = 960;
    if (c.writeFile) game.Write("settings.ini", c.content);
    else std::remove((game.path() + "/settings.ini").c_str());

    // On damage ReadSettings returns false, puts back every initial value, including the 800 by
    // 600 screen size, and rewrites the file with those values.
    EXPECT_FALSE(ReadSettings()) << c.what;
    EXPECT_EQ(language, "czech") << c.what;
    EXPECT_EQ(musicVolume, 80) << c.what;
    EXPECT_EQ(soundVolume, 80) << c.what;
    EXPECT_EQ(musicEnabled, 1) << c.what;
    EXPECT_EQ(soundEnabled, 1) << c.what;
    EXPECT_EQ(particleAmount, 1) << c.what;
    EXPECT_EQ(backgroundEffects, 1) << c.what;
    EXPECT_EQ(resolutionIndex, 0) << c.what;
    EXPECT_EQ(colorDepth, 32) << c.what;
    EXPECT_EQ(screenWidth, 800) << c.what;
    EXPECT_EQ(screenHeight, 600) << c.what;
    EXPECT_EQ(game.Read("settings.ini"), fresh) << c.what;

    // The fresh file is a good file.
    EXPECT_TRUE(ReadSettings()) << c.what;
    EXPECT_EQ(colorDepth, 32) << c.what;
  }
}

TEST_F(Settings, ResolutionIndexGivesTheScreenSize) {
  struct Case {
    uint8_t index;
    uint16_t width, height;
  };
  // Index 0..3 selects a fixed width and height. Screen width and height are set to 1 first, so a
  // size left over from an earlier case cannot pass.
  const Case cases[] = {{0, 800, 600}, {1, 1024, 768}, {2, 1280, 960}, {3, 1280, 720}};
  for (const Case& c : cases) {
    screenWidth = 1;
    screenHeight = 1;
    resolutionIndex = c.index;
    ApplyResolutionIndex();
    EXPECT_EQ(screenWidth, c.width) << int(c.index);
    EXPECT_EQ(screenHeight, c.height) << int(c.index);
  }
  // Any other index leaves the size alone.
  resolutionIndex = 4;
  // Index 4 matches no entry, so the 1280 by 720 from the last case (index 3) stays.
  ApplyResolutionIndex();
  EXPECT_EQ(screenWidth, 1280);
  EXPECT_EQ(screenHeight, 720);
}

TEST_F(Settings, ReadingDoesNotChangeTheScreenSize) {
  game.Write("settings.ini", SettingsFile("CZECH", "80", "80", "1", "1", "2", "32"));
  // ReadSettings only stores the index: the size stays at 800 by 600 from the fixture's reset
  // until ApplyResolutionIndex is called.
  ASSERT_TRUE(ReadSettings());
  EXPECT_EQ(resolutionIndex, 2);
  EXPECT_EQ(screenWidth, 800);
  EXPECT_EQ(screenHeight, 600);
}

}  // namespace
