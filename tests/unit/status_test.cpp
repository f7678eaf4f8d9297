// The player's status record: new-game values, the episode start file, the
// best-score files and the dump lines.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "assets/random.h"
#include "services/status.h"
#include "support/temp_folder.h"

namespace {

// Bytes turns each listed value into one byte of the string, so a test file can hold exact bytes,
// including zeros that would end a string literal.
std::string Bytes(std::initializer_list<uint8_t> bytes) { return std::string(bytes.begin(), bytes.end()); }

// Writes each word as four bytes, lowest byte first; 0x00012345 becomes 45 23 01 00, the layout
// that WordAt reads back.
std::string Words(const std::vector<uint32_t>& words) {
  std::string out;
  for (uint32_t w : words)
    for (int i = 0; i < 4; ++i) out += char(w >> (8 * i));
  return out;
}

// Rebuilds the little-endian word at byte index*4. The cast to uint8_t comes before widening, so a
// byte such as 0xFF is not sign-extended from char into the upper bits. The caller must make sure
// index*4+3 lies inside the string.
uint32_t WordAt(const std::string& file, size_t index) {
  uint32_t w = 0;
  for (int i = 0; i < 4; ++i) w |= uint32_t(uint8_t(file[index * 4 + i])) << (8 * i);
  return w;
}

// A record where every field holds a value of its own, so that a change to
// the wrong field shows in the dump.
TStatus DistinctStatus() {
  TStatus s;
  s.currentSystem = 3;
  s.hull = 41;
  s.hullBase = 45;
  s.hullBonus = 8;
  s.money = 777;
  s.rangeBase = 23;
  s.rangeBonus = 6;
  s.extraByte = 9;
  s.energy = 100.0f;
  s.damageFactor = 0.76f;
  s.storyStep = 12;
  s.regenBase = 0.75f;
  s.regenBonus = 0.2f;
  s.ammoMultiplier = 3;
  s.weaponPower = 1.5f;
  // Each slot gets values of its own: ammo 10+i, ammoMax 90+i, charge 0.5*i. Slot 4's type is 255.
  // The pad byte 0xA0+i lets the status file test show that a read leaves the padding untouched.
  for (int i = 0; i < 5; ++i) {
    s.weapons[i].ammo = int16_t(10 + i);
    s.weapons[i].ammoMax = int16_t(90 + i);
    s.weapons[i].charge = 0.5f * float(i);
    s.weapons[i].type = uint8_t(i < 4 ? i : 255);
    s.weapons[i].pad[0] = uint8_t(0xA0 + i);
  }
  s.selectedWeapon = 2;
  // Copies five bytes with the terminator; planetTitle holds 51 characters, as the full-title dump
  // test shows.
  std::strcpy(s.planetTitle, "Mars");
  s.effectTimer = 1.25f;
  s.jumpTarget = 4;
  s.dockedPlanet = 1;
  s.jumpDestination = 5;
  s.hangarName = "Gaia";
  s.spaceFactor = 0.5f;
  s.mapFolder = "planet\\ruiny\\";
  s.returnToHangar = 1;
  return s;
}

// The tests change the globals difficulty, arrivalCode and bestScore. SetUp saves them and
// TearDown puts them back, so a later test still sees the start values; the test that expects
// arrivalCode 255 depends on this.
class Status : public ::testing::Test {
 protected:
  void SetUp() override {
    savedDifficulty = difficulty;
    savedArrival = arrivalCode;
    savedBest = bestScore;
  }
  void TearDown() override {
    difficulty = savedDifficulty;
    arrivalCode = savedArrival;
    bestScore = savedBest;
  }
  // The folder that the files under test are written into and read from.
  TempGameFolder game;
  uint8_t savedDifficulty = 0, savedArrival = 0;
  uint32_t savedBest = 0;
};

TEST_F(Status, NewGameMoneyFollowsTheDifficulty) {
  struct Case {
    uint8_t difficulty;
    uint32_t money;
  };
  // Values above 2 come only from damaged saves; they count as the hardest.
  const Case cases[] = {{0, 16800}, {1, 12800}, {2, 9800}, {3, 9800}, {255, 9800}};
  // NewStatus reads the global difficulty. Each case starts from DistinctStatus, whose money is
  // 777, so a value that NewStatus fails to overwrite would show; for example, difficulty 1 must
  // give 12800.
  for (const Case& c : cases) {
    difficulty = c.difficulty;
    TStatus s = DistinctStatus();
    NewStatus(s);
    EXPECT_EQ(s.money, c.money) << int(c.difficulty);
  }
}

TEST_F(Status, NewGameValuesLeaveTheMenusFieldsAlone) {
  difficulty = 1;
  TStatus s = DistinctStatus();
  NewStatus(s);
  EXPECT_EQ(s.currentSystem, 0);
  EXPECT_EQ(s.hull, 30);
  EXPECT_EQ(s.hullBase, 30);
  EXPECT_EQ(s.hullBonus, 0);
  EXPECT_EQ(s.rangeBase, 20);
  EXPECT_EQ(s.rangeBonus, 0);
  EXPECT_EQ(s.extraByte, 0);
  EXPECT_EQ(s.energy, 100.0f);
  EXPECT_EQ(s.damageFactor, 0.95f);
  EXPECT_EQ(s.regenBase, 0.0f);
  EXPECT_EQ(s.regenBonus, 0.0f);
  EXPECT_EQ(s.ammoMultiplier, 1);
  EXPECT_EQ(s.weaponPower, 1.0f);
  // All five slots must come back empty: type 255, no ammo, ammoMax 1, no charge.
  for (const TWeaponSlot& w : s.weapons) {
    EXPECT_EQ(w.ammo, 0);
    EXPECT_EQ(w.ammoMax, 1);
    EXPECT_EQ(w.charge, 0.0f);
    EXPECT_EQ(w.type, 255);
  }
  EXPECT_EQ(s.selectedWeapon, 0);
  EXPECT_EQ(s.effectTimer, 0.0f);
  EXPECT_EQ(s.jumpTarget, 255);
  EXPECT_EQ(s.dockedPlanet, 255);
  EXPECT_EQ(s.jumpDestination, 0);
  EXPECT_EQ(s.spaceFactor, 1.0f);
  EXPECT_EQ(s.returnToHangar, 0);
  // Set by the menus after NewStatus.
  EXPECT_EQ(s.storyStep, 12);
  // These three keep their DistinctStatus values, showing that NewStatus does not write them.
  EXPECT_STREQ(s.planetTitle, "Mars");
  EXPECT_EQ(s.hangarName, "Gaia");
  EXPECT_EQ(s.mapFolder, "planet\\ruiny\\");
}

TEST_F(Status, StatusFileChangesOnlyItsFields) {
  // arrivalCode 31 selects the folder 31. The file is written as save/31/Status.DAT, while other
  // tests use SAVE/.../status.dat, so the lookup must ignore letter case.
  arrivalCode = 31;
  // currentSystem 7, energy low half 0x1234, money 0x00012345, extraByte 0xEE,
  // range 26 + 3, hull 0x0102 with base 70 and bonus 16.
  game.Write("save/31/Status.DAT",
             Bytes({7, 0x34, 0x12, 0x45, 0x23, 0x01, 0x00, 0xEE, 26, 3, 0x02, 0x01, 70, 16}));
  TStatus s = DistinctStatus();
  // expected differs from the start record only in the fields the 14 bytes cover. Byte 0 is
  // currentSystem and bytes 1–2 are the low half of energy. Bytes 3–6 are money, lowest byte
  // first. Byte 7 is extraByte, bytes 8–9 are rangeBase and rangeBonus, and bytes 10–11 are hull,
  // lowest byte first. Bytes 12–13 are hullBase and hullBonus.
  TStatus expected = DistinctStatus();
  expected.currentSystem = 7;
  expected.energy = std::bit_cast<float>((std::bit_cast<uint32_t>(100.0f) & 0xFFFF0000u) | 0x1234u);
  expected.money = 0x12345;
  expected.extraByte = 0xEE;
  expected.rangeBase = 26;
  expected.rangeBonus = 3;
  expected.hull = 0x0102;
  expected.hullBase = 70;
  expected.hullBonus = 16;

  ASSERT_TRUE(ReadStatusFile(s));
  EXPECT_EQ(std::bit_cast<uint32_t>(s.energy), 0x42C81234u) << "only the low two bytes of 100.0";
  // Comparing the two dumps compares every dumped field at once. The pad bytes are not in the
  // dump, so they are compared separately below.
  EXPECT_EQ(StatusDumpLines(s), StatusDumpLines(expected));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(std::memcmp(s.weapons[i].pad, expected.weapons[i].pad, 3), 0);
}

// Each case must return false and leave every field as DistinctStatus set it, so no partial read
// happens. The 13-byte case is one short of the 14 bytes the format needs. The case for another
// episode's file writes folder 20 while arrivalCode is 31.
TEST_F(Status, AMissingOrShortStatusFileChangesNothing) {
  struct Case {
    const char* what;
    const char* path;
    std::string content;
  };
  const Case cases[] = {
      {"no file", nullptr, ""},
      {"another episode's file", "SAVE/20/status.dat", std::string(14, '\x05')},
      {"empty file", "SAVE/31/status.dat", ""},
      {"13 bytes", "SAVE/31/status.dat", std::string(13, '\x05')},
  };
  arrivalCode = 31;
  for (const Case& c : cases) {
    // A fresh folder for each case, so the file written for one case is not present in the next.
    TempGameFolder own;
    if (c.path) own.Write(c.path, c.content);
    TStatus s = DistinctStatus();
    EXPECT_FALSE(ReadStatusFile(s)) << c.what;
    EXPECT_EQ(StatusDumpLines(s), StatusDumpLines(DistinctStatus())) << c.what;
  }
}

TEST_F(Status, TheStartingArrivalCodeNamesFolder255) {
  EXPECT_EQ(arrivalCode, 255);
  // Fourteen bytes with currentSystem 2 and money 100 in bytes 3–6.
  game.Write("SAVE/255/status.dat", Bytes({2, 0, 0, 100, 0, 0, 0, 0, 20, 0, 30, 0, 30, 0}));
  TStatus s = DistinctStatus();
  ASSERT_TRUE(ReadStatusFile(s));
  EXPECT_EQ(s.currentSystem, 2);
  EXPECT_EQ(s.money, 100u);
}

TEST_F(Status, TwoBestScoreWritesDifferButReadBackTheSame) {
  // A fixed seed makes the run repeatable.
  SeedRandom(12345);
  // Covers both files: false selects space.top and true selects planet.top.
  for (bool planet : {false, true}) {
    const char* file = planet ? "SAVE/planet.top" : "SAVE/space.top";
    bestScore = 31337;
    ASSERT_TRUE(WriteBestScore(planet));
    std::string first = game.Read(file);
    ASSERT_TRUE(WriteBestScore(planet));
    std::string second = game.Read(file);
    // Two writes of the same score give different bytes.
    EXPECT_NE(first, second);
    for (const std::string& bytes : {first, second}) {
      // Each file has 26 words. Word 0 is a position k below 25, and the score sits in word k+1;
      // for k 24 that is word 25, bytes 100–103.
      ASSERT_EQ(bytes.size(), 104u);
      uint32_t k = WordAt(bytes, 0);
      ASSERT_LT(k, 25u);
      EXPECT_EQ(WordAt(bytes, k + 1), 31337u);
    }
    // Cleared so that the read must restore 31337 itself.
    bestScore = 0;
    EXPECT_TRUE(ReadBestScore(planet));
    EXPECT_EQ(bestScore, 31337u);
  }
}

// Different scores go to the two files, so reading each one shows which file the flag selects.
TEST_F(Status, EachBestScoreHasItsOwnFile) {
  SeedRandom(7);
  bestScore = 5000;
  ASSERT_TRUE(WriteBestScore(false));
  bestScore = 9000;
  ASSERT_TRUE(WriteBestScore(true));
  ASSERT_TRUE(ReadBestScore(false));
  EXPECT_EQ(bestScore, 5000u);
  ASSERT_TRUE(ReadBestScore(true));
  EXPECT_EQ(bestScore, 9000u);
}

TEST_F(Status, BestScoreWritingMakesTheSaveFolder) {
  // The fresh folder has no SAVE folder, so WriteBestScore has to create it.
  ASSERT_FALSE(game.Exists("SAVE"));
  bestScore = 12;
  ASSERT_TRUE(WriteBestScore(true));
  EXPECT_EQ(game.Read("SAVE/planet.top").size(), 104u);
}

TEST_F(Status, BestScoreIsReadFromPositionK) {
  std::vector<uint32_t> words(26);
  // Word i holds 1000+i, so a read from position k returns word k+1, which is 1001+k; k 12 gives
  // 1013. The mixed-case file name also checks that the lookup ignores case.
  for (uint32_t i = 1; i < 26; ++i) words[i] = 1000 + i;
  for (uint32_t k : {0u, 12u, 24u}) {
    words[0] = k;
    game.Write("save/SPACE.TOP", Words(words));
    bestScore = 1;
    EXPECT_TRUE(ReadBestScore(false)) << k;
    EXPECT_EQ(bestScore, 1001 + k) << k;
  }
}

TEST_F(Status, ADamagedBestScoreFileGivesZero) {
  // A valid file has position 3 and 77 in every other word. Each case breaks one rule and must
  // fail with bestScore set to 0, not left at 4242.
  std::vector<uint32_t> good(26, 77);
  good[0] = 3;
  auto withPosition = [&good](uint32_t k) {
    std::vector<uint32_t> w = good;
    w[0] = k;
    return Words(w);
  };
  struct Case {
    const char* what;
    bool present;
    std::string content;
  };
  // Position 25 would point past word 25, the last word. 0xFFFFFFFF is -1 as a signed value and
  // must be refused as well.
  const Case cases[] = {
      {"missing file", false, ""},
      {"empty file", true, ""},
      {"one byte short", true, Words(good).substr(0, 103)},
      {"only the position", true, Words({3})},
      {"position 25", true, withPosition(25)},
      {"position 1000", true, withPosition(1000)},
      {"position -1", true, withPosition(0xFFFFFFFFu)},
  };
  for (const Case& c : cases) {
    TempGameFolder own;
    if (c.present) own.Write("SAVE/planet.top", c.content);
    bestScore = 4242;
    EXPECT_FALSE(ReadBestScore(true)) << c.what;
    EXPECT_EQ(bestScore, 0u) << c.what;
  }
}

TEST_F(Status, DumpListsEveryFieldByNameInOrder) {
  TStatus s = DistinctStatus();
  // Neither 0.1f nor 1/3 is exact in a few decimal digits, so the dump must print enough digits
  // for strtof to return the very same float.
  s.energy = 0.1f;
  s.weapons[4].charge = 1.0f / 3.0f;
  s.planetTitle[0] = '\x8E';  // code page 1250 'Ž'
  std::string dump = StatusDumpLines(s);

  std::vector<std::string> names, values;
  std::istringstream in(dump);
  std::string line;
  // Each dump line is the name, one blank, then the value; splitting at the first blank lets
  // values contain blanks.
  while (std::getline(in, line)) {
    size_t blank = line.find(' ');
    ASSERT_NE(blank, std::string::npos) << line;
    names.push_back(line.substr(0, blank));
    values.push_back(line.substr(blank + 1));
  }
  // Order: the scalar fields, then for each slot ammo, ammoMax, charge and type (pad is not
  // dumped), then the remaining fields.
  std::vector<std::string> expected = {"currentSystem", "hull",       "hullBase",      "hullBonus",
                                       "money",         "rangeBase",  "rangeBonus",    "extraByte",
                                       "energy",        "damageFactor", "storyStep",   "regenBase",
                                       "regenBonus",    "ammoMultiplier", "weaponPower"};
  for (int i = 0; i < 5; ++i)
    for (const char* f : {"ammo", "ammoMax", "charge", "type"})
      expected.push_back("weapons[" + std::to_string(i) + "]." + f);
  for (const char* f : {"selectedWeapon", "planetTitle", "effectTimer", "jumpTarget", "dockedPlanet",
                        "jumpDestination", "hangarName", "spaceFactor", "mapFolder", "returnToHangar"})
    expected.push_back(f);
  ASSERT_EQ(names, expected);

  // An unknown name returns "?", which fails every comparison below.
  auto value = [&](const std::string& name) {
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == name) return values[i];
    return std::string("?");
  };
  EXPECT_EQ(std::strtof(value("energy").c_str(), nullptr), 0.1f);
  EXPECT_EQ(std::strtof(value("weapons[4].charge").c_str(), nullptr), 1.0f / 3.0f);
  EXPECT_EQ(value("weapons[4].type"), "255");
  EXPECT_EQ(value("weapons[1].ammoMax"), "91");
  EXPECT_EQ(value("money"), "777");
  EXPECT_EQ(value("planetTitle"), "Žars");
  EXPECT_EQ(value("mapFolder"), "planet\\ruiny\\");
  EXPECT_EQ(value("hangarName"), "Gaia");
}

// planetTitle is filled to its full 51 bytes with no zero byte, so the dump must stop at the
// array's size instead of reading past it.
TEST_F(Status, DumpOfAFullPlanetTitleStopsAtItsEnd) {
  TStatus s;
  std::memset(s.planetTitle, 'x', sizeof s.planetTitle);  // no terminating zero
  std::string dump = StatusDumpLines(s);
  EXPECT_NE(dump.find("planetTitle " + std::string(51, 'x') + "\n"), std::string::npos);
}

}  // namespace
