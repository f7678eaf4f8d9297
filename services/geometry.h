// Distances and headings for positions in the plane and in space, in single
// precision (every step is rounded to float).
#pragma once

// |sqrt((x1 - x2)^2 + (y1 - y2)^2)|
float Distance2D(float x1, float y1, float x2, float y2);
// (x1 - x2)^2 + (y1 - y2)^2, for comparisons against squared radii.
float DistanceSquared2D(float x1, float y1, float x2, float y2);
// The distance in the plane of the first and third coordinates, combined
// with the difference of the second coordinates.
float Distance3D(float x1, float y1, float z1, float x2, float y2, float z2);

// The direction from point 1 to point 2 in degrees, 0 <= heading < 360,
// measured from the positive second axis towards the positive first axis:
// (0,0)->(0,1) is 0, ->(1,0) is 90, ->(0,-1) is 180, ->(-1,0) is 270. The
// angle comes from FastArcSin (0.01 degree steps), so the trigonometry tables
// must be built. Two equal points, and not-a-number inputs, give 0.
float Heading(float x1, float y1, float x2, float y2);
