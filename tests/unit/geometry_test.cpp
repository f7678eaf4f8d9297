// Distances and headings.
#include "services/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "assets/trig.h"

namespace {

class Geometry : public testing::Test {
 protected:
  static void SetUpTestSuite() { BuildTrigTables(); }
};

TEST_F(Geometry, HeadingQuadrantsAndAxes) {
  struct Case {
    float x1, y1, x2, y2;
    float degrees;
  };
  const Case cases[] = {
      {0, 0, 1, 1, 45},     {0, 0, -1, 1, 315},    {0, 0, 1, -1, 135},   {0, 0, -1, -1, 225},
      // A 3-4-5 triangle in every quadrant tells the four formulas apart.
      {0, 0, 3, 4, 36.87f}, {0, 0, 3, -4, 143.13f}, {0, 0, -3, -4, 216.87f},
      {0, 0, -3, 4, 323.13f}, {0, 0, 4, 3, 53.13f},
      // The axes.
      {0, 0, 0, 1, 0},      {0, 0, 1, 0, 90},      {0, 0, 0, -1, 180},   {0, 0, -1, 0, 270},
      // Away from the origin, including points that the shift of 100 moves
      // onto the origin.
      {10, -20, 13, -16, 36.87f}, {-100, -100, -103, -104, 216.87f},
      {-100, -100, -100, -101, 180}, {-100, -100, -101, -100, 270},
      {5000, 5000, 4000, 5000, 270},
  };
  for (const Case& c : cases) {
    float h = Heading(c.x1, c.y1, c.x2, c.y2);
    EXPECT_NEAR(h, c.degrees, 0.02f) << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
    EXPECT_GE(h, 0.0f);
    EXPECT_LT(h, 360.0f);
  }
}

TEST_F(Geometry, HeadingOnTheAxesIsExact) {
  EXPECT_EQ(Heading(0, 0, 1, 0), 90.0f);
  EXPECT_EQ(Heading(0, 0, -1, 0), 270.0f);
  EXPECT_EQ(Heading(0, 0, 0, 1), 0.0f);
  EXPECT_EQ(Heading(0, 0, 0, -1), 180.0f);
  // The table's resolution: 45 degrees comes out just below.
  float diagonal = Heading(0, 0, 1, 1);
  EXPECT_LE(diagonal, 45.0f);
  EXPECT_GT(diagonal, 44.99f);
}

TEST_F(Geometry, HeadingOfEqualOrBrokenPointsIsZero) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(Heading(0, 0, 0, 0), 0.0f);
  EXPECT_EQ(Heading(-100, -100, -100, -100), 0.0f);
  EXPECT_EQ(Heading(123.5f, -7.25f, 123.5f, -7.25f), 0.0f);
  // A NaN position must not produce a NaN heading that then spreads.
  EXPECT_EQ(Heading(nan, 0, 1, 1), 0.0f);
  EXPECT_EQ(Heading(0, 0, 1, nan), 0.0f);
}

TEST_F(Geometry, HeadingSurvivesDifferencesWhoseSquaresOverflow) {
  // 1e30 squared is beyond the float range; the direction is still clear.
  EXPECT_EQ(Heading(0, 0, 1e30f, 0), 90.0f);
  EXPECT_NEAR(Heading(0, 0, -1e30f, 1e30f), 315, 0.02f);
  EXPECT_NEAR(Heading(0, 0, 3e30f, -4e30f), 143.13f, 0.02f);
}

TEST_F(Geometry, Distances) {
  struct Case {
    float x1, y1, x2, y2;
    float squared;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 0},   {7.5f, -2, 7.5f, -2, 0}, {0, 0, 3, 4, 25},
      {1, 1, -2, -3, 25}, {-3, -4, 0, 0, 25},     {10, 0, 0, 0, 100},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(DistanceSquared2D(c.x1, c.y1, c.x2, c.y2), c.squared);
    EXPECT_FLOAT_EQ(Distance2D(c.x1, c.y1, c.x2, c.y2), std::sqrt(c.squared));
    EXPECT_FLOAT_EQ(Distance2D(c.x2, c.y2, c.x1, c.y1), std::sqrt(c.squared));
  }
  EXPECT_FLOAT_EQ(Distance3D(0, 0, 0, 2, 3, 6), 7);
  EXPECT_FLOAT_EQ(Distance3D(2, 3, 6, 0, 0, 0), 7);
  EXPECT_FLOAT_EQ(Distance3D(1, -5, 1, 1, 5, 1), 10);  // only the second coordinate differs
  EXPECT_FLOAT_EQ(Distance3D(1, 2, 3, 1, 2, 3), 0);
  EXPECT_FLOAT_EQ(Distance3D(-1, 0, -1, 2, 4, 3), std::sqrt(9.0f + 16 + 16));
}

}  // namespace
