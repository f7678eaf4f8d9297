#include "assets/trig.h"

#include <cmath>
#include <cstdint>

namespace {

const int kSineEntries = 36000;     // one per hundredth of a degree
const int kArcSinEntries = 20001;   // -1..1 in steps of 0.0001
const int kQuarterTurn = 9000;      // cos(a) = sin(a + 90 degrees)
const long double kPi = 3.1415926535897932385L;

// Owned by this module, filled once by BuildTrigTables and never changed
// afterwards; zero (every lookup gives 0) until then.
int16_t sineTable[kSineEntries];    // sin(i / 18000 * pi) * 1000, toward zero
float arcSinTable[kArcSinEntries];  // arcsin(i / 10000 - 1) in degrees
bool tablesBuilt = false;

// The wrapped table index of truncate(scaled). Below 2^62 the truncation is
// done in 64 bits; beyond that fmod reduces exactly (every such double is a
// whole number). Not-a-number and infinities give 0.
int WrappedIndex(double scaled) {
  if (!std::isfinite(scaled)) return 0;
  int64_t whole;
  if (std::fabs(scaled) < 4.0e18) {
    whole = static_cast<int64_t>(scaled);
  } else {
    whole = static_cast<int64_t>(std::fmod(scaled, double(kSineEntries)));
  }
  int index = static_cast<int>(whole % kSineEntries);
  return index < 0 ? index + kSineEntries : index;
}

}  // namespace

void BuildTrigTables() {
  if (tablesBuilt) return;
  for (int i = 0; i < kSineEntries; ++i) {
    long double v = std::sin(static_cast<long double>(i) / 18000 * kPi) * 1000;
    // Where the true value is a whole number (0, 30, 90, 150 degrees, ...) the
    // rounding error of the argument may land a hair below it; snap, so that
    // truncation keeps 500 at 30 degrees instead of 499.
    long double nearest = std::round(v);
    if (std::fabs(v - nearest) < 1e-9L) v = nearest;
    sineTable[i] = static_cast<int16_t>(std::trunc(v));
  }
  for (int i = 0; i < kArcSinEntries; ++i) {
    long double x = static_cast<long double>(i) / 10000 - 1;
    arcSinTable[i] = static_cast<float>(std::asin(x) * 180 / kPi);
  }
  // The ends exactly, whatever the library's last bit says.
  arcSinTable[0] = -90.0f;
  arcSinTable[kArcSinEntries - 1] = 90.0f;
  tablesBuilt = true;
}

void FreeTrigTables() {}

float FastSin(double angle) {
  return static_cast<float>(sineTable[WrappedIndex(angle * 100)]) / 1000.0f;
}

float FastCos(double angle) {
  return static_cast<float>(sineTable[WrappedIndex(angle * 100 + kQuarterTurn)]) / 1000.0f;
}

float FastArcSin(double x) {
  // Written so that not-a-number fails the range test.
  if (!(x >= -1.0 && x <= 1.0)) return 0.0f;
  return arcSinTable[static_cast<int>(x * 10000) + 10000];
}
