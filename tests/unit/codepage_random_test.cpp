// Code page 1250 conversion and the seeded random generator.
#include <gtest/gtest.h>

#include <set>

#include "assets/codepage.h"
#include "assets/random.h"

namespace {

// Each case is checked both ways, so every mapping must round-trip: the UTF-8 text converts to the
// given bytes and those bytes convert back to the same text, the empty string included.
TEST(CodePage, CzechLettersMapToTheirCodePageBytes) {
  struct Case {
    const char* utf8;
    std::string cp1250;
  };
  const Case cases[] = {
      {"Načítám...", "Na\xE8\xEDt\xE1m..."},
      {"Uloženo - Saved", "Ulo\x9E" "eno - Saved"},
      {"ŘŠČŽÝÁÍÉÚŮĎŤŇ", "\xD8\x8A\xC8\x8E\xDD\xC1\xCD\xC9\xDA\xD9\xCF\x8D\xD2"},
      {"řščžýáíéúůďťň", "\xF8\x9A\xE8\x9E\xFD\xE1\xED\xE9\xFA\xF9\xEF\x9D\xF2"},
      {"plain ASCII 123", "plain ASCII 123"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cp1250FromUtf8(c.utf8), c.cp1250) << c.utf8;
    EXPECT_EQ(Utf8FromCp1250(c.cp1250), c.utf8) << c.utf8;
  }
}

// Each character that cannot be mapped, each cut-off sequence and each invalid lead byte becomes a
// single '?', and the bytes after it still convert normally.
TEST(CodePage, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  EXPECT_EQ(Cp1250FromUtf8("a\xE2\x82\xAC"), "a\x80");  // the euro sign exists
  EXPECT_EQ(Cp1250FromUtf8("\xE6\x97\xA5x"), "?x");      // a CJK character does not
  EXPECT_EQ(Cp1250FromUtf8("\xC3"), "?");                // cut-off sequence
  EXPECT_EQ(Cp1250FromUtf8("\xFFz"), "?z");              // invalid lead byte
  EXPECT_EQ(Utf8FromCp1250("\x81"), "?");                // unassigned byte
}

// Reseeding with 1 must repeat the same 50 values and seed 2 must give a different run; 2000 draws
// below 7 must stay in range and reach all seven values.
TEST(Random, SeededRunsRepeatAndStayInRange) {
  SeedRandom(1);
  std::vector<int> first;
  for (int i = 0; i < 50; ++i) first.push_back(random(1000));
  SeedRandom(1);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(random(1000), first[i]);
  SeedRandom(2);
  std::vector<int> other;
  for (int i = 0; i < 50; ++i) other.push_back(random(1000));
  EXPECT_NE(first, other);

  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = random(7);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 7);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 7u);
}

// A bound of zero or below gives 0 instead of failing, and a bound of 1 can only give 0.
TEST(Random, ZeroAndNegativeBoundsGiveZero) {
  for (int n : {0, -1, -1000000}) EXPECT_EQ(random(n), 0) << n;
  EXPECT_EQ(random(1), 0);
}

}  // namespace
