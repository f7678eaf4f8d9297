// Number rules, number texts, trimming and ASCII case folding.
#include "assets/text_utils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(ParseFloat, AcceptsAndRefusesPerTheStrictRules) {
  struct Case {
    const char* text;
    bool valid;
    double value;
  };
  // Spaces may surround the number, but a tab may not. A sign, a '.' or an 'e' never counts as a
  // number on its own, yet "." and "-." are zero. The exponent's digits are optional; the exponent
  // itself must stay within the double range.
  const Case cases[] = {
      {"12.5", true, 12.5},
      {"  12.5  ", true, 12.5},
      {"-3e2", true, -300},
      {"+7", true, 7},
      {".5", true, 0.5},
      {"5.", true, 5},
      {".", true, 0},  // the separator alone is zero
      {"-.", true, 0},
      {"0.1", true, 0.1},
      {"2.5E-3", true, 0.0025},
      {"1e+2", true, 100},
      {"007.250", true, 7.25},
      {"1e499", false, 0},  // beyond the double range
      {"1e308", true, 1e308},
      {"1e309", false, 0},
      {"1e", true, 1},  // the exponent's digits are optional
      {"123456789.123456789", true, 123456789.123456789},
      {"", false, 0},
      {"   ", false, 0},
      {"-", false, 0},
      {"+", false, 0},
      {"e5", false, 0},
      {"1,5", false, 0},  // a comma is never the separator
      {"1.5.2", false, 0},
      {"12a", false, 0},
      {"1 2", false, 0},
      {"--1", false, 0},
      {"\t1", false, 0},  // only spaces are skipped
      {"1\t", false, 0},
      {"0x10", false, 0},
      {"1e500", false, 0},  // exponents of 500 or more
      {"1e-500", false, 0},
      {"0e500", false, 0},
      {"1e99999999999999999999", false, 0},
      {"nan", false, 0},
      {"inf", false, 0},
  };
  for (const Case& c : cases) {
    // -12345 is a value no case expects, so a failed parse that still writes to value shows.
    double value = -12345;
    bool valid = ParseFloat(c.text, value);
    EXPECT_EQ(valid, c.valid) << '"' << c.text << '"';
    if (c.valid) {
      EXPECT_DOUBLE_EQ(value, c.value) << '"' << c.text << '"';
    } else {
      EXPECT_EQ(value, -12345) << "failure must leave the value alone: \"" << c.text << '"';
    }
    // ParseFloatOr0 gives the same value as a successful ParseFloat and 0 for every refused text.
    EXPECT_DOUBLE_EQ(ParseFloatOr0(c.text), c.valid ? c.value : 0) << '"' << c.text << '"';
  }
}

// Digits beyond double precision are accepted and rounded rather than refused, whether they follow
// the point, lead with 42 zeros or make a 45-digit integer.
TEST(ParseFloat, ManyDigitsKeepTheirPrecision) {
  double value = 0;
  ASSERT_TRUE(ParseFloat("3.14159265358979323846264338327950288", value));
  EXPECT_DOUBLE_EQ(value, 3.14159265358979323846);
  ASSERT_TRUE(ParseFloat("0.000000000000000000000000000000000000000001", value));
  EXPECT_DOUBLE_EQ(value, 1e-42);
  ASSERT_TRUE(ParseFloat("100000000000000000000000000000000000000000000", value));
  EXPECT_DOUBLE_EQ(value, 1e44);
}

// Hexadecimal takes the prefix $, x, X or 0x after an optional sign. Decimal must fit the int32
// range. Up to eight hex digits are taken as the raw 32 bits, so $FFFFFFFF is -1, and nine digits
// are refused. Leading spaces are allowed, trailing ones are not.
TEST(ParseInt, DecimalAndHexadecimalWithinThirtyTwoBits) {
  struct Case {
    const char* text;
    bool valid;
    int32_t value;
  };
  const Case cases[] = {
      {"0", true, 0},
      {"42", true, 42},
      {"   -17", true, -17},
      {"+5", true, 5},
      {"0042", true, 42},
      {"$1F", true, 31},
      {"$1f", true, 31},
      {"x10", true, 16},
      {"X10", true, 16},
      {"0x1f", true, 31},
      {"-$10", true, -16},
      {"2147483647", true, 2147483647},
      {"-2147483648", true, std::numeric_limits<int32_t>::min()},
      {"$7FFFFFFF", true, 2147483647},
      {"$FFFFFFFF", true, -1},  // hexadecimal fills all 32 bits
      {"2147483648", false, 0},
      {"-2147483649", false, 0},
      {"99999999999999999999", false, 0},
      {"$100000000", false, 0},
      {"", false, 0},
      {"   ", false, 0},
      {"-", false, 0},
      {"$", false, 0},
      {"0x", false, 0},
      {"12 ", false, 0},  // nothing may follow the digits
      {"1.5", false, 0},
      {"12a", false, 0},
      {"$G", false, 0},
      {"\t3", false, 0},
      {"+-3", false, 0},
  };
  for (const Case& c : cases) {
    int32_t value = -12345;
    bool valid = ParseInt(c.text, value);
    EXPECT_EQ(valid, c.valid) << '"' << c.text << '"';
    EXPECT_EQ(value, c.valid ? c.value : -12345) << '"' << c.text << '"';
    EXPECT_EQ(ParseIntOr0(c.text), c.valid ? c.value : 0) << '"' << c.text << '"';
  }
}

// The most negative int32 has no positive counterpart, yet it still prints in full.
TEST(IntText, PlainDecimal) {
  struct Case {
    int32_t value;
    const char* text;
  };
  const Case cases[] = {
      {0, "0"},
      {7, "7"},
      {-7, "-7"},
      {1000, "1000"},
      {2147483647, "2147483647"},
      {std::numeric_limits<int32_t>::min(), "-2147483648"},
  };
  for (const Case& c : cases) EXPECT_EQ(IntText(c.value), c.text) << c.value;
}

// Arguments are value, precision and digits. The value is first rounded to precision significant
// digits and then shown with digits decimals: 11.6 becomes 12, shown as "12.00". When the rounded
// value needs more integer digits than precision, exponent form is used, so 99.7 becomes 100 and
// is shown as "1.0E+2". Halves round away from zero, so 2.5 gives "3".
TEST(FormatFixed, RoundsToPrecisionThenPadsTheDigits) {
  struct Case {
    double value;
    int precision;
    int digits;
    const char* text;
  };
  // NaN and infinities come out as capital words, with a minus only for negative infinity.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {11.6, 2, 2, "12.00"},  // the galaxy map's distance label
      {5.37, 2, 2, "5.40"},
      {-5.37, 2, 2, "-5.40"},
      {0, 2, 2, "0.00"},
      {9.96, 2, 2, "10.00"},     // the carry adds an integer digit
      {99.7, 2, 2, "1.0E+2"},    // rounds to 100: three integer digits
      {123, 2, 2, "1.2E+2"},
      {0.004, 2, 2, "0.00"},     // rounded at the last shown digit
      {0.005, 2, 2, "0.01"},
      {-0.001, 2, 2, "0.00"},    // no minus on a zero
      {1234.5678, 6, 2, "1234.57"},
      {2.5, 15, 0, "3"},         // half away from zero
      {0.125, 18, 2, "0.13"},
      {1.25, 1, 2, "1.30"},      // precision below 2 counts as 2
      {7, 2, -3, "7"},           // negative digits count as none
      {0.5, 2, 30, "0.500000000000000000"},  // digits above 18 count as 18
      {nan, 2, 2, "NAN"},
      {inf, 2, 2, "INF"},
      {-inf, 2, 2, "-INF"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatFixed(c.value, c.precision, c.digits), c.text)
        << c.value << " (" << c.precision << ", " << c.digits << ")";
  }
}

// Control bytes and spaces go from both ends only. Bytes above 127 stay even where a code page
// treats them as blank.
TEST(TrimBlanks, RemovesControlBytesAndSpacesFromBothEndsOnly) {
  struct Case {
    std::string text;
    std::string trimmed;
  };
  const Case cases[] = {
      {" \t x y \r\n", "x y"},
      {"  \t \t ", ""},
      {"", ""},
      {std::string("\0a\x1f", 3), "a"},
      {"\xA0" "a\xA0", "\xA0" "a\xA0"},  // a code page no-break space is a character
      {"\x9A" "x ", "\x9A" "x"},
      {"inner  blanks\tstay", "inner  blanks\tstay"},
  };
  for (const Case& c : cases) EXPECT_EQ(TrimBlanks(c.text), c.trimmed) << '"' << c.text << '"';
}

TEST(AsciiCase, OnlyPlainLettersChange) {
  // \xE8 is a small c with caron, \xC8 the capital; \xE1 and \xC1 the a with acute.
  EXPECT_EQ(UpperAscii("\xE8" "ervena"), "\xE8" "ERVENA");
  EXPECT_EQ(UpperAscii("z\xE1vod 3-b!"), "Z\xE1VOD 3-B!");
  EXPECT_EQ(LowerAscii("\xC8" "ERVEN\xC1"), "\xC8" "erven\xC1");
  EXPECT_EQ(LowerAscii("ABC xyz [@`{]"), "abc xyz [@`{]");
  // All 256 byte values are checked. Only a–z and A–Z move by 32, and the size stays 256, so no
  // byte, not even the zero byte, is dropped or added.
  std::string allBytes;
  for (int b = 0; b < 256; ++b) allBytes += char(b);
  std::string upper = UpperAscii(allBytes);
  std::string lower = LowerAscii(allBytes);
  ASSERT_EQ(upper.size(), 256u);
  ASSERT_EQ(lower.size(), 256u);
  for (int b = 0; b < 256; ++b) {
    char expectedUpper = b >= 'a' && b <= 'z' ? char(b - 32) : char(b);
    char expectedLower = b >= 'A' && b <= 'Z' ? char(b + 32) : char(b);
    EXPECT_EQ(upper[b], expectedUpper) << b;
    EXPECT_EQ(lower[b], expectedLower) << b;
  }
}

}  // namespace
