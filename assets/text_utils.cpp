#include "assets/text_utils.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Exponents at or above this are refused; the digit loop also stops there so
// that an endless run of exponent digits cannot overflow the counter.
const int kExponentLimit = 500;

// Rounds a run of decimal digits to its first `keep` digits, half away from
// zero. `exponent` is the power of ten of the first digit; a carry out of the
// first digit ("99" -> "10") raises it by one. keep < 0 leaves nothing.
void RoundDigits(std::string& digits, int& exponent, int keep) {
  if (keep < 0) {
    digits.clear();
    return;
  }
  if (keep >= int(digits.size())) return;
  bool up = digits[keep] >= '5';
  digits.resize(keep);
  if (!up) return;
  int k = keep - 1;
  while (k >= 0 && digits[k] == '9') digits[k--] = '0';
  if (k >= 0) {
    ++digits[k];
  } else {
    digits.insert(digits.begin(), '1');
    ++exponent;
    if (digits.size() > 1) digits.pop_back();  // a zero; keeps the digit count
  }
}

}  // namespace

bool ParseFloat(std::string_view text, double& value) {
  size_t i = 0;
  const size_t n = text.size();
  while (i < n && text[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

  // Digits accumulate in extended precision; the decimal exponent counts the
  // fraction digits and later the written exponent.
  long double mantissa = 0;
  int64_t exponent = 0;
  bool consumed = false;
  while (i < n && IsDigit(text[i])) {
    mantissa = mantissa * 10 + (text[i++] - '0');
    consumed = true;
  }
  if (i < n && text[i] == kDecimalSeparator) {
    ++i;
    consumed = true;
    while (i < n && IsDigit(text[i])) {
      mantissa = mantissa * 10 + (text[i++] - '0');
      --exponent;
    }
  }
  if (!consumed) return false;

  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool expNegative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) expNegative = text[i++] == '-';
    int written = 0;
    while (i < n && IsDigit(text[i]) && written < kExponentLimit) {
      written = written * 10 + (text[i++] - '0');
    }
    if (written >= kExponentLimit) return false;
    exponent += expNegative ? -written : written;
  }

  while (i < n && text[i] == ' ') ++i;
  if (i != n) return false;

  long double scaled = mantissa;
  if (exponent > 0) scaled *= std::pow(10.0L, static_cast<long double>(exponent));
  if (exponent < 0) scaled /= std::pow(10.0L, static_cast<long double>(-exponent));
  // Overflow (also of the extended accumulator) and inf / inf are refused.
  if (!std::isfinite(scaled) || scaled > static_cast<long double>(DBL_MAX)) return false;
  double result = static_cast<double>(scaled);
  value = negative ? -result : result;
  return true;
}

double ParseFloatOr0(std::string_view text) {
  double value = 0;
  return ParseFloat(text, value) ? value : 0;
}

bool ParseInt(std::string_view text, int32_t& value) {
  size_t i = 0;
  const size_t n = text.size();
  while (i < n && text[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

  bool hex = false;
  if (i < n && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
    hex = true;
    ++i;
  } else if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    hex = true;
    i += 2;
  }

  // Hexadecimal may fill all 32 bits; decimal stops one past INT32_MAX so
  // that the most negative value still fits after the sign.
  const uint64_t limit = hex ? 0xFFFFFFFFull : 2147483648ull;
  uint64_t magnitude = 0;
  size_t firstDigit = i;
  for (; i < n; ++i) {
    int digit = hex ? HexValue(text[i]) : (IsDigit(text[i]) ? text[i] - '0' : -1);
    if (digit < 0) return false;
    magnitude = magnitude * (hex ? 16 : 10) + uint64_t(digit);
    if (magnitude > limit) return false;
  }
  if (i == firstDigit) return false;
  if (!hex && !negative && magnitude > 2147483647ull) return false;

  uint32_t bits = static_cast<uint32_t>(magnitude);
  if (negative) bits = 0u - bits;
  value = static_cast<int32_t>(bits);
  return true;
}

int32_t ParseIntOr0(std::string_view text) {
  int32_t value = 0;
  return ParseInt(text, value) ? value : 0;
}

std::string IntText(int32_t value) { return std::to_string(value); }

std::string FormatFixed(double value, int precision, int digits) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  precision = std::clamp(precision, 2, 18);
  digits = std::clamp(digits, 0, 18);

  // The exact binary value as 18 significant decimal digits (d.ddd…e±x),
  // written without the locale, then rounded once in decimal: half away from
  // zero, at the precision or at the last shown digit, whichever comes first.
  char buffer[64];
  auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                               std::chars_format::scientific, 17);
  std::string_view scientific(buffer, size_t(written.ptr - buffer));
  size_t e = scientific.find('e');
  std::string significant;
  for (char c : scientific.substr(0, e)) {
    if (IsDigit(c)) significant += c;
  }
  int exponent = 0;
  std::string_view exponentText = scientific.substr(e + 1);
  if (!exponentText.empty() && exponentText[0] == '+') exponentText.remove_prefix(1);
  std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);

  RoundDigits(significant, exponent, std::min(precision, exponent + 1 + digits));
  bool zero = significant.find_first_not_of('0') == std::string::npos;
  if (zero) {
    significant = "0";
    exponent = 0;
  }

  std::string out;
  if (value < 0 && !zero) out += '-';
  if (exponent + 1 > precision) {
    significant.resize(size_t(precision), '0');
    out += significant[0];
    out += kDecimalSeparator;
    out.append(significant, 1, std::string::npos);
    out += "E+";
    out += std::to_string(exponent);
    return out;
  }
  auto digitAt = [&](int index) {
    return index >= 0 && index < int(significant.size()) ? significant[size_t(index)] : '0';
  };
  if (exponent < 0) {
    out += '0';
  } else {
    for (int k = 0; k <= exponent; ++k) out += digitAt(k);
  }
  if (digits > 0) {
    out += kDecimalSeparator;
    for (int k = 1; k <= digits; ++k) out += digitAt(exponent + k);
  }
  return out;
}

std::string TrimBlanks(std::string_view text) {
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  size_t first = 0;
  size_t last = text.size();
  while (first < last && blank(text[first])) ++first;
  while (last > first && blank(text[last - 1])) --last;
  return std::string(text.substr(first, last - first));
}

std::string UpperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  }
  return out;
}

std::string LowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  }
  return out;
}
