// Lookup sine, cosine and arcsine: table values, truncation, wrapping, and
// arguments of any size.
#include "assets/trig.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();
const double kPi = 3.14159265358979323846;

class Trig : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    BuildTrigTables();
    BuildTrigTables();  // a second call must not disturb anything
  }
};

// Table results are thousandths; compare with the exact float of n / 1000.
float Thousandths(int n) { return float(n) / 1000.0f; }

TEST_F(Trig, SineAtKnownAngles) {
  struct Case {
    double angle;
    int thousandths;
  };
  const Case cases[] = {
      {0, 0},       {90, 1000},    {-90, -1000}, {180, 0},     {270, -1000},
      {360, 0},     {450, 1000},   {-270, 1000}, {30, 500},    {150, 500},
      {210, -500},  {-30, -500},   {45, 707},    {60, 866},    {1, 17},
      {0.009, 0},   {0.01, 0},     {89.999, 999},  // truncated to 89.99: not 1.000
      {-0.5, -8},   {359.5, -8},   {45.009, 707},  // no interpolation
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FastSin(c.angle), Thousandths(c.thousandths)) << c.angle;
  }
  EXPECT_EQ(FastSin(360), FastSin(0));
}

TEST_F(Trig, CosineAtKnownAngles) {
  struct Case {
    double angle;
    int thousandths;
  };
  const Case cases[] = {
      {0, 1000},  {90, 0},    {180, -1000}, {270, 0},    {360, 1000}, {-90, 0},
      {60, 500},  {120, -500}, {-60, 500},  {45, 707},   {720, 1000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FastCos(c.angle), Thousandths(c.thousandths)) << c.angle;
  }
}

TEST_F(Trig, EveryHundredthOfADegreeIsTheTrueSineTowardZero) {
  for (int i = 0; i < 36000; ++i) {
    // i / 100 as a double is not always exact, so the lookup may use the entry
    // below; the sine moves by under 0.000175 per entry.
    double angle = i / 100.0;
    double truth = std::sin(angle * kPi / 180);
    float fast = FastSin(angle);
    ASSERT_LE(std::fabs(fast - truth), 0.0012) << angle;
    ASSERT_LE(std::fabs(fast), std::fabs(truth) + 0.0002) << "not toward zero at " << angle;
    ASSERT_NEAR(FastCos(angle), std::cos(angle * kPi / 180), 0.0012) << angle;
  }
}

TEST_F(Trig, HugeAndNegativeAnglesWrapIntoOneTurn) {
  struct Case {
    double angle;
    double sameAs;
  };
  const uint32_t clockAfterADay = 86400000 + 1232;  // milliseconds
  const Case cases[] = {
      {clockAfterADay / 4, 308},  // a day of play is 60000 whole turns
      {25000000.5, 160.5},        // angle * 100 is beyond 32 bits
      {1e9, 280},
      {-1e9, 80},
      {-720.25, 359.75},
      {-36000.5, 359.5},
      {42949673.25, 233.25},  // angle * 100 just above 2^32
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FastSin(c.angle), FastSin(c.sameAs)) << c.angle;
    EXPECT_EQ(FastCos(c.angle), FastCos(c.sameAs)) << c.angle;
  }
}

TEST_F(Trig, ArgumentsOfAnySizeStayInsideTheTable) {
  const double angles[] = {3e38, -3e38, FLT_MAX, -FLT_MAX, 1e300, -1e300, DBL_MAX, -DBL_MAX,
                           3.9e16, -3.9e16, 9.3e16, -9.3e16, 1e20, -1e20, 123456789.87, -123456789.87};
  for (double angle : angles) {
    float s = FastSin(angle);
    float c = FastCos(angle);
    EXPECT_GE(s, -1.0f) << angle;
    EXPECT_LE(s, 1.0f) << angle;
    EXPECT_GE(c, -1.0f) << angle;
    EXPECT_LE(c, 1.0f) << angle;
    // Truncation is symmetric and the sine odd, so a wrong negative modulo
    // shows up as a broken mirror.
    EXPECT_EQ(FastSin(-angle), -FastSin(angle)) << angle;
  }
  for (double angle : {kNaN, kInf, -kInf}) {
    EXPECT_EQ(FastSin(angle), 0.0f) << angle;
    EXPECT_EQ(FastCos(angle), 0.0f) << angle;
  }
}

TEST_F(Trig, ArcSineInDegreesTruncatedAndZeroOutsideTheRange) {
  struct Case {
    double x;
    double degrees;
  };
  const Case cases[] = {
      {1, 90},
      {-1, -90},
      {0, 0},
      {0.5, 30},
      {-0.5, -30},
      {0.99999, 89.189709},     // truncated to 0.9999, not rounded up to 90
      {0.70710678, 44.999451},  // 0.7071
      {1.0001, 0},
      {-1.0001, 0},
      {2, 0},
      {1e30, 0},
      {kNaN, 0},  // 0 / 0 for two equal points in Heading
      {kInf, 0},
      {-kInf, 0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(FastArcSin(c.x), c.degrees, 1e-4) << c.x;
  }
  EXPECT_EQ(FastArcSin(1), 90.0f);
  EXPECT_EQ(FastArcSin(-1), -90.0f);
}

TEST_F(Trig, SineOfArcSineReturnsTheArgument) {
  for (int k = -100; k <= 100; ++k) {
    double x = k / 100.0;
    EXPECT_NEAR(FastSin(FastArcSin(x)), x, 0.002) << x;
  }
}

}  // namespace
