// Small mesh-building helpers for the generated 3DS models.
//
// Every builder returns a closed mesh whose triangles run counter-clockwise
// seen from outside, with one texture coordinate per vertex. Ships are built
// in a ship frame: x to the right, y forward (the nose), z up. Transforms
// that mirror the mesh reverse its triangles so the winding rule still holds.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct Vec3 {
  float x = 0, y = 0, z = 0;
};

inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(Vec3 a, float k) { return {a.x * k, a.y * k, a.z * k}; }
inline float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 Cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Length(Vec3 a);
Vec3 Normalised(Vec3 a);

struct Mesh {
  std::vector<Vec3> positions;
  std::vector<std::array<float, 2>> uvs;  // one per position
  std::vector<std::array<uint32_t, 3>> triangles;
};

// Appends `part` to `mesh` (indices offset).
void Append(Mesh& mesh, const Mesh& part);

// Transforms. Each maps positions; MapLinear reverses the triangles when the
// map mirrors (negative determinant).
void Translate(Mesh& mesh, Vec3 offset);
void ScaleBy(Mesh& mesh, Vec3 factors);
void RotateX(Mesh& mesh, float degrees);
void RotateY(Mesh& mesh, float degrees);
void RotateZ(Mesh& mesh, float degrees);
// Rows of a 3 x 3 matrix: new = (row0 . p, row1 . p, row2 . p).
void MapLinear(Mesh& mesh, Vec3 row0, Vec3 row1, Vec3 row2);
// The mesh reflected through x = 0 (a left part from a right one).
Mesh MirroredX(const Mesh& mesh);

// A cross-section of a loft: a superellipse in the x-z plane at y = `y`,
// centred on (x, z), half-sizes `halfWidth` (x) and `halfHeight` (z).
// `squareness` 2 is an ellipse, larger values approach a rounded rectangle.
// A section with both half-sizes 0 is a point (a tip).
struct Section {
  float y = 0;
  float halfWidth = 0;
  float halfHeight = 0;
  float x = 0;
  float z = 0;
  float squareness = 2;
};

// Skins consecutive sections (increasing y) with `around` points each; a tip
// section at either end becomes a fan, any other end gets a flat cap.
Mesh Loft(const std::vector<Section>& sections, int around);

// An ellipsoid along y: radii (rx, ry, rz), `around` x `rings` segments.
Mesh Ellipsoid(Vec3 centre, Vec3 radii, int around, int rings);
// A cylinder along y from y0 to y1 (flat caps).
Mesh CylinderY(Vec3 base, float y1, float radius, int around);
Mesh Box(Vec3 low, Vec3 high);

// A flat plate seen from above: `outline` in the x-y plane, counter-clockwise
// seen from +z, simple (no crossing edges). Each outline point has its own
// half-thickness (so wings can thin out towards their tips); the plate is
// centred on z = `z`. Top and bottom are triangulated by ear clipping.
struct OutlinePoint {
  float x = 0, y = 0;
  float halfThickness = 0.05f;
};
Mesh Plate(const std::vector<OutlinePoint>& outline, float z);

// A torus around the z axis in the x-y plane.
Mesh Torus(Vec3 centre, float majorRadius, float minorRadius, int aroundMajor, int aroundMinor);

// A subdivided icosahedron of radius 1 (levels 0..5), spherical texture coordinates.
Mesh IcoSphere(int levels);

// 3D value noise 0..1 and its octave sum (normalised to 0..1).
float ValueNoise3(float x, float y, float z, uint32_t seed);
float Fbm3(Vec3 p, uint32_t seed, int octaves);

// Sanity checks of the winding rule: the signed volume (positive when every
// triangle runs counter-clockwise from outside) and whether every edge,
// matching vertices by position, is met once in each direction.
double SignedVolume(const Mesh& mesh);
bool IsClosed(const Mesh& mesh);
