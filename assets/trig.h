// Table-driven sine, cosine and arcsine in degrees.
//
// Lookups never interpolate: an angle is truncated to a hundredth of a degree
// and a sine is known to three decimal places (rounded toward zero). They
// replace the library sine and arcsine in per-frame code: one multiply, one
// truncation, one modulo and one table read.
//
// Any argument is safe. Angles of any size (a clock value after a day of
// play, 1e9, 3e38) wrap into one turn without overflowing an integer, and
// not-a-number and infinities read entry 0, so FastSin and FastCos give 0 for
// them. Before BuildTrigTables runs every lookup gives 0.
#pragma once

// Fills both tables. Called once during start-up loading; calling it again
// does nothing.
void BuildTrigTables();
// The tables are static storage: there is nothing to release, and the values
// stay valid. Kept so that shut-down reads as a pair with start-up.
void FreeTrigTables();

// Sine-table entry at truncate(angle * 100) wrapped into 0..35999, / 1000.
float FastSin(double angle);
// Sine-table entry at truncate(angle * 100 + 9000) wrapped into 0..35999, / 1000.
float FastCos(double angle);
// Degrees (-90..90) at truncate(x * 10000) + 10000; 0 when x is below -1,
// above 1 or not a number.
float FastArcSin(double x);
