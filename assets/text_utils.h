// Conversions between text and numbers, blank trimming and ASCII case folding.
//
// The number rules are strict and independent of the process locale: the
// decimal separator is always '.', the separator every data file uses.
// Texts are code page 1250 bytes; nothing here interprets bytes above 127.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The decimal separator of every text-to-number conversion and of FormatFixed.
inline constexpr char kDecimalSeparator = '.';

// Strict real number: optional leading spaces, optional sign, digits with an
// optional '.' part (".5", "5." and a lone "." are accepted, the last as 0),
// an optional exponent ("e" or "E", optional sign, digits below 500; "1e"
// counts as 1), optional trailing spaces, nothing else. False for any other
// text and when the value does not fit a double; `value` is then unchanged.
bool ParseFloat(std::string_view text, double& value);
// The same rules; 0 for text that is not a valid number.
double ParseFloatOr0(std::string_view text);

// Strict 32-bit integer: optional leading spaces, optional sign, then decimal
// digits, or hexadecimal digits after "$", "x", "X" or "0x". Nothing may
// follow the digits. Decimal values must lie in the int32_t range;
// hexadecimal ones may use all 32 bits ("$FFFFFFFF" is -1). False otherwise,
// with `value` left unchanged.
bool ParseInt(std::string_view text, int32_t& value);
// The same rules; 0 for text that is not a valid number.
int32_t ParseIntOr0(std::string_view text);

// Plain decimal, '-' before negative values, no leading zeros or spaces.
std::string IntText(int32_t value);

// The value rounded to `precision` significant digits (clamped to 2..18) and
// written with exactly `digits` digits after the separator (clamped to
// 0..18), padded with zeros: FormatFixed(11.6, 2, 2) is "12.00",
// FormatFixed(5.37, 2, 2) is "5.40". A value with more integer digits than
// the precision is written in exponent form instead: FormatFixed(123, 2, 2)
// is "1.2E+2". Not-a-number and infinities give "NAN", "INF" and "-INF".
std::string FormatFixed(double value, int precision, int digits);

// Removes every byte of code 32 or less from both ends.
std::string TrimBlanks(std::string_view text);
// Change only 'a'..'z' / 'A'..'Z'; every other byte (accented code page 1250
// letters included) is copied unchanged, so the length never changes.
std::string UpperAscii(std::string_view text);
std::string LowerAscii(std::string_view text);
