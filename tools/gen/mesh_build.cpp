/*
 * Builds the triangle meshes for generated models and checks them. The builders (Loft with its
 * Ellipsoid and CylinderY wrappers, Box, Plate, Torus, IcoSphere) each fill a fresh Mesh through
 * AddVertex, so positions and uvs always grow together and triangles only index vertices already
 * added. Parts are joined with Append and placed with the transforms; scaling and rotation go
 * through MapLinear, which reverses the winding whenever the map mirrors. SignedVolume and
 * IsClosed then test the winding and closure of a finished mesh, and ValueNoise3/Fbm3 give
 * deterministic 3D noise for shaping.
 */
#include "tools/gen/mesh_build.h"

#include <cmath>
#include <cstring>
#include <map>
#include <utility>

namespace {

constexpr float kPi = 3.14159265358979f;

// Pushing the position and its uv together keeps the two arrays the same length, which Append and
// the index arithmetic of every builder rely on; the returned index is the new vertex's.
uint32_t AddVertex(Mesh& mesh, Vec3 p, float u, float v) {
  mesh.positions.push_back(p);
  mesh.uvs.push_back({u, v});
  return uint32_t(mesh.positions.size() - 1);
}

// Splits the quad a-b-c-d into a-b-c and a-c-d, both keeping the quad's turning direction, so the
// corners must be passed counter-clockwise as seen from outside.
void AddQuad(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  mesh.triangles.push_back({a, b, c});
  mesh.triangles.push_back({a, c, d});
}

// Swapping the last two indices turns each triangle's winding around, which a mirroring map needs
// to keep the faces pointing outwards.
void ReverseTriangles(Mesh& mesh) {
  for (auto& t : mesh.triangles) std::swap(t[1], t[2]);
}

bool IsTip(const Section& s) { return s.halfWidth == 0 && s.halfHeight == 0; }

// A point of a superellipse section at angle theta (from +x towards +z).
Vec3 SectionPoint(const Section& s, float theta) {
  float c = std::cos(theta), sn = std::sin(theta);
  // e = 2 / squareness: squareness 2 gives e = 1, a plain ellipse; squareness 4 gives e = 0.5, and
  // at 45° pow(0.707, 0.5) = 0.84 pushes the point out towards the corner. copysign keeps each
  // point in its own quadrant.
  float e = 2.0f / s.squareness;
  float px = std::copysign(std::pow(std::fabs(c), e), c);
  float pz = std::copysign(std::pow(std::fabs(sn), e), sn);
  return {s.x + s.halfWidth * px, s.y, s.z + s.halfHeight * pz};
}

// Twice the signed area of o-a-b: positive when o to a to b turns counter-clockwise.
float Cross2(const OutlinePoint& o, const OutlinePoint& a, const OutlinePoint& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool InTriangle(const OutlinePoint& p, const OutlinePoint& a, const OutlinePoint& b,
                const OutlinePoint& c) {
  // The >= counts points on an edge as inside, so an outline vertex lying on a candidate ear's
  // border also blocks that ear.
  return Cross2(a, b, p) >= 0 && Cross2(b, c, p) >= 0 && Cross2(c, a, p) >= 0;
}

// Ear clipping of a simple counter-clockwise polygon: triangles of outline indices.
std::vector<std::array<uint32_t, 3>> Triangulate(const std::vector<OutlinePoint>& outline) {
  // Indices of outline points not yet clipped, in outline order.
  std::vector<uint32_t> left;
  for (uint32_t i = 0; i < outline.size(); ++i) left.push_back(i);
  std::vector<std::array<uint32_t, 3>> result;
  while (left.size() > 3) {
    size_t n = left.size();
    bool clipped = false;
    // After each clip the scan stops and starts again at index 0 of the shortened list.
    for (size_t i = 0; i < n && !clipped; ++i) {
      uint32_t a = left[(i + n - 1) % n], b = left[i], c = left[(i + 1) % n];
      // Zero also rejects collinear corners, which would make a flat triangle.
      if (Cross2(outline[a], outline[b], outline[c]) <= 0) continue;  // reflex corner
      bool empty = true;
      for (uint32_t other : left) {
        if (other == a || other == b || other == c) continue;
        if (InTriangle(outline[other], outline[a], outline[b], outline[c])) {
          empty = false;
          break;
        }
      }
      if (!empty) continue;
      result.push_back({a, b, c});
      // Removing the ear's middle point leaves a-c as a new edge of the shrinking polygon.
      left.erase(left.begin() + long(i));
      clipped = true;
    }
    if (!clipped) {
      // Only reached for a polygon that is not simple: close it with a fan.
      for (size_t i = 1; i + 1 < left.size(); ++i)
        result.push_back({left[0], left[i], left[i + 1]});
      return result;
    }
  }
  // The last three points form the last triangle; an outline of n points gives n - 2 triangles.
  if (left.size() == 3) result.push_back({left[0], left[1], left[2]});
  return result;
}

// Mixes the three lattice coordinates and the seed into 32 bits with multiplies, rotations and
// xor-shifts; equal inputs always give equal output, so the noise is the same on every run.
uint32_t Hash3(int x, int y, int z, uint32_t seed) {
  uint32_t h = seed * 0x9E3779B1u;
  h ^= uint32_t(x) * 0x85EBCA77u;
  h = (h << 13) | (h >> 19);
  h ^= uint32_t(y) * 0xC2B2AE3Du;
  h = (h << 17) | (h >> 15);
  h ^= uint32_t(z) * 0x27D4EB2Fu;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

// 3t² - 2t³ has zero slope at 0 and 1, so interpolation shows no creases at lattice cell borders.
float Fade(float t) { return t * t * (3 - 2 * t); }

}  // namespace

float Length(Vec3 a) { return std::sqrt(Dot(a, a)); }

Vec3 Normalised(Vec3 a) {
  float length = Length(a);
  // A zero vector comes back unchanged instead of dividing by zero.
  return length > 0 ? a * (1.0f / length) : a;
}

void Append(Mesh& mesh, const Mesh& part) {
  // Part indices are shifted by the vertex count before the append: with 10 vertices already
  // present, a part triangle {0, 1, 2} becomes {10, 11, 12}.
  uint32_t base = uint32_t(mesh.positions.size());
  mesh.positions.insert(mesh.positions.end(), part.positions.begin(), part.positions.end());
  mesh.uvs.insert(mesh.uvs.end(), part.uvs.begin(), part.uvs.end());
  for (const auto& t : part.triangles)
    mesh.triangles.push_back({t[0] + base, t[1] + base, t[2] + base});
}

void Translate(Mesh& mesh, Vec3 offset) {
  for (Vec3& p : mesh.positions) p = p + offset;
}

void MapLinear(Mesh& mesh, Vec3 row0, Vec3 row1, Vec3 row2) {
  for (Vec3& p : mesh.positions) p = {Dot(row0, p), Dot(row1, p), Dot(row2, p)};
  // This is the matrix determinant; a mirror such as ScaleBy {-1, 1, 1} gives -1 and reverses the
  // triangles, while rotations give +1 and leave them.
  if (Dot(row0, Cross(row1, row2)) < 0) ReverseTriangles(mesh);
}

// Two negative factors make the determinant positive again, so no reversal happens for them.
void ScaleBy(Mesh& mesh, Vec3 f) { MapLinear(mesh, {f.x, 0, 0}, {0, f.y, 0}, {0, 0, f.z}); }

void RotateX(Mesh& mesh, float degrees) {
  // Right-handed rotation: for RotateZ by 90°, (1, 0, 0) goes to (0, 1, 0).
  float c = std::cos(degrees * kPi / 180), s = std::sin(degrees * kPi / 180);
  MapLinear(mesh, {1, 0, 0}, {0, c, -s}, {0, s, c});
}

void RotateY(Mesh& mesh, float degrees) {
  float c = std::cos(degrees * kPi / 180), s = std::sin(degrees * kPi / 180);
  MapLinear(mesh, {c, 0, s}, {0, 1, 0}, {-s, 0, c});
}

void RotateZ(Mesh& mesh, float degrees) {
  float c = std::cos(degrees * kPi / 180), s = std::sin(degrees * kPi / 180);
  MapLinear(mesh, {c, -s, 0}, {s, c, 0}, {0, 0, 1});
}

Mesh MirroredX(const Mesh& mesh) {
  Mesh copy = mesh;
  ScaleBy(copy, {-1, 1, 1});
  return copy;
}

Mesh Loft(const std::vector<Section>& sections, int around) {
  Mesh mesh;
  size_t n = sections.size();
  // Fewer than two sections or fewer than three points around give an empty mesh.
  if (n < 2 || around < 3) return mesh;
  float y0 = sections.front().y, y1 = sections.back().y;
  // Guards against dividing by zero when all sections share one y; v is then 0 throughout.
  float span = y1 > y0 ? y1 - y0 : 1;
  // Ring i holds around + 1 vertices (the last repeats the first with u = 1),
  // a tip holds one.
  std::vector<uint32_t> first(n);
  for (size_t i = 0; i < n; ++i) {
    const Section& s = sections[i];
    float v = (s.y - y0) / span;
    if (IsTip(s)) {
      first[i] = AddVertex(mesh, {s.x, s.y, s.z}, 0.5f, v);
      continue;
    }
    first[i] = uint32_t(mesh.positions.size());
    for (int j = 0; j <= around; ++j) {
      // j % around makes the extra last vertex repeat angle 0 with u = 1, so the texture wraps
      // without sliding back from 1 to 0 across one strip.
      float theta = 2 * kPi * float(j % around) / float(around);
      AddVertex(mesh, SectionPoint(s, theta), float(j) / float(around), v);
    }
  }
  // A tip has a single vertex, so every j maps onto it and the strip collapses to a fan.
  auto at = [&](size_t i, int j) { return IsTip(sections[i]) ? first[i] : first[i] + uint32_t(j); };
  for (size_t i = 0; i + 1 < n; ++i) {
    bool tipHere = IsTip(sections[i]), tipNext = IsTip(sections[i + 1]);
    // Two tips in a row enclose nothing, so no strip is made between them.
    if (tipHere && tipNext) continue;
    for (int j = 0; j < around; ++j) {
      uint32_t a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
      // Next to a tip one of the two triangles of each quad is flat, so only the other is kept.
      if (!tipNext) mesh.triangles.push_back({a, b, c});
      if (!tipHere) mesh.triangles.push_back({a, c, d});
    }
  }
  // Flat caps on ends that are not tips, with their own vertices so the cap
  // keeps a crisp edge.
  for (int end = 0; end < 2; ++end) {
    const Section& s = end == 0 ? sections.front() : sections.back();
    if (IsTip(s)) continue;
    // The cap's uvs map the section onto a disc centred at (0.5, 0.5) of the texture.
    uint32_t centre = AddVertex(mesh, {s.x, s.y, s.z}, 0.5f, 0.5f);
    uint32_t ring = uint32_t(mesh.positions.size());
    for (int j = 0; j < around; ++j) {
      float theta = 2 * kPi * float(j) / float(around);
      AddVertex(mesh, SectionPoint(s, theta), 0.5f + 0.5f * std::cos(theta),
                0.5f + 0.5f * std::sin(theta));
    }
    for (int j = 0; j < around; ++j) {
      uint32_t p = ring + uint32_t(j), q = ring + uint32_t((j + 1) % around);
      // Sections rise in y, so the first cap must face -y and the last +y; the two orders give
      // those normals.
      if (end == 0)
        mesh.triangles.push_back({centre, p, q});
      else
        mesh.triangles.push_back({centre, q, p});
    }
  }
  return mesh;
}

Mesh Ellipsoid(Vec3 centre, Vec3 radii, int around, int rings) {
  std::vector<Section> sections;
  for (int k = 0; k <= rings; ++k) {
    // With rings = 4, phi runs -90°, -45°, 0°, 45°, 90° and r = 0, 0.71, 1, 0.71, 0; the
    // zero-radius ends become tips, so the poles are fans with no caps.
    float phi = -kPi / 2 + kPi * float(k) / float(rings);
    float r = (k == 0 || k == rings) ? 0.0f : std::cos(phi);
    sections.push_back(
        {centre.y + radii.y * std::sin(phi), radii.x * r, radii.z * r, centre.x, centre.z});
  }
  return Loft(sections, around);
}

Mesh CylinderY(Vec3 base, float y1, float radius, int around) {
  // Two non-tip sections, so Loft closes both ends with flat caps.
  return Loft({{base.y, radius, radius, base.x, base.z}, {y1, radius, radius, base.x, base.z}},
              around);
}

Mesh Box(Vec3 lo, Vec3 hi) {
  Mesh mesh;
  auto corner = [&](int x, int y, int z) {
    return Vec3{x ? hi.x : lo.x, y ? hi.y : lo.y, z ? hi.z : lo.z};
  };
  // Four corners per face, counter-clockwise seen from outside.
  static const int kFaces[6][4][3] = {
      {{0, 0, 0}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}}, {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1}},
      {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}, {{0, 1, 0}, {0, 1, 1}, {1, 1, 1}, {1, 1, 0}},
      {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}}};
  // Each face has its own four vertices (24 in all, 12 triangles) so every face gets the full 0..1
  // texture square and sharp edges.
  static const float kUv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (const auto& face : kFaces) {
    uint32_t base = uint32_t(mesh.positions.size());
    for (int k = 0; k < 4; ++k)
      AddVertex(mesh, corner(face[k][0], face[k][1], face[k][2]), kUv[k][0], kUv[k][1]);
    AddQuad(mesh, base, base + 1, base + 2, base + 3);
  }
  return mesh;
}

Mesh Plate(const std::vector<OutlinePoint>& outline, float z) {
  Mesh mesh;
  uint32_t n = uint32_t(outline.size());
  // Fewer than three outline points give an empty mesh.
  if (n < 3) return mesh;
  float lowX = outline[0].x, highX = lowX, lowY = outline[0].y, highY = lowY;
  for (const OutlinePoint& p : outline) {
    lowX = std::fmin(lowX, p.x), highX = std::fmax(highX, p.x);
    lowY = std::fmin(lowY, p.y), highY = std::fmax(highY, p.y);
  }
  // uvs span the outline's bounding box; a zero-width box gives 0.5 rather than dividing by zero.
  auto u = [&](float x) { return highX > lowX ? (x - lowX) / (highX - lowX) : 0.5f; };
  auto v = [&](float y) { return highY > lowY ? (y - lowY) / (highY - lowY) : 0.5f; };
  // Triangulated once; top and bottom reuse the same outline indices offset by their vertex
  // blocks.
  std::vector<std::array<uint32_t, 3>> faces = Triangulate(outline);
  uint32_t top = uint32_t(mesh.positions.size());
  for (const OutlinePoint& p : outline)
    AddVertex(mesh, {p.x, p.y, z + p.halfThickness}, u(p.x), v(p.y));
  uint32_t bottom = uint32_t(mesh.positions.size());
  for (const OutlinePoint& p : outline)
    AddVertex(mesh, {p.x, p.y, z - p.halfThickness}, u(p.x), 1 - v(p.y));
  for (const auto& f : faces) {
    mesh.triangles.push_back({top + f[0], top + f[1], top + f[2]});
    // Swapping the last two indices makes the bottom face -z.
    mesh.triangles.push_back({bottom + f[0], bottom + f[2], bottom + f[1]});
  }
  // Side walls with their own vertices, so the rim stays sharp.
  float along = 0;
  for (uint32_t k = 0; k < n; ++k) {
    const OutlinePoint& p = outline[k];
    const OutlinePoint& q = outline[(k + 1) % n];
    // Side wall u runs along the perimeter in outline units, not 0..1: a square of edge 2 gives
    // walls at u 0..2, 2..4, 4..6, 6..8.
    float step = std::hypot(q.x - p.x, q.y - p.y);
    uint32_t base = uint32_t(mesh.positions.size());
    AddVertex(mesh, {p.x, p.y, z + p.halfThickness}, along, 1);
    AddVertex(mesh, {p.x, p.y, z - p.halfThickness}, along, 0);
    AddVertex(mesh, {q.x, q.y, z - q.halfThickness}, along + step, 0);
    AddVertex(mesh, {q.x, q.y, z + q.halfThickness}, along + step, 1);
    // Top p, bottom p, bottom q, top q faces away from the interior of a counter-clockwise
    // outline.
    AddQuad(mesh, base, base + 1, base + 2, base + 3);
    along += step;
  }
  return mesh;
}

Mesh Torus(Vec3 centre, float majorRadius, float minorRadius, int aroundMajor, int aroundMinor) {
  Mesh mesh;
  for (int i = 0; i <= aroundMajor; ++i) {
    float a = 2 * kPi * float(i % aroundMajor) / float(aroundMajor);
    for (int j = 0; j <= aroundMinor; ++j) {
      float b = 2 * kPi * float(j % aroundMinor) / float(aroundMinor);
      float r = majorRadius + minorRadius * std::cos(b);
      AddVertex(mesh, centre + Vec3{r * std::cos(a), r * std::sin(a), minorRadius * std::sin(b)},
                float(i) / float(aroundMajor), float(j) / float(aroundMinor));
    }
  }
  // Rows repeat their first vertex at the seam, so with aroundMinor = 8 a row holds 9 vertices and
  // each quad is a, a + 9, a + 10, a + 1.
  uint32_t row = uint32_t(aroundMinor + 1);
  for (int i = 0; i < aroundMajor; ++i)
    for (int j = 0; j < aroundMinor; ++j) {
      uint32_t a = uint32_t(i) * row + uint32_t(j);
      AddQuad(mesh, a, a + row, a + row + 1, a + 1);
    }
  return mesh;
}

Mesh IcoSphere(int levels) {
  // The twelve points (0, ±1, ±t) and its cyclic turns, with t the golden ratio, are an
  // icosahedron's corners; normalising puts them on the unit sphere.
  const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
  std::vector<Vec3> points = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0},
                              {0, -1, t}, {0, 1, t}, {0, -1, -t}, {0, 1, -t},
                              {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
  for (Vec3& p : points) p = Normalised(p);
  std::vector<std::array<uint32_t, 3>> faces = {
      {0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
      {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
      {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
  // Each level splits every face in four: 20, 80, 320 … up to 20480 faces at level 5, and levels
  // above 5 are treated as 5.
  for (int level = 0; level < levels && level < 5; ++level) {
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> middles;
    auto middle = [&](uint32_t a, uint32_t b) {
      // Ordering the pair makes both faces sharing an edge get the same midpoint, so the sphere
      // stays welded; vertices grow 12, 42, 162 …
      auto key = std::make_pair(std::min(a, b), std::max(a, b));
      auto found = middles.find(key);
      if (found != middles.end()) return found->second;
      points.push_back(Normalised((points[a] + points[b]) * 0.5f));
      uint32_t index = uint32_t(points.size() - 1);
      middles[key] = index;
      return index;
    };
    std::vector<std::array<uint32_t, 3>> finer;
    for (const auto& f : faces) {
      uint32_t ab = middle(f[0], f[1]), bc = middle(f[1], f[2]), ca = middle(f[2], f[0]);
      finer.push_back({f[0], ab, ca});
      finer.push_back({f[1], bc, ab});
      finer.push_back({f[2], ca, bc});
      finer.push_back({ab, bc, ca});
    }
    faces = finer;
  }
  Mesh mesh;
  // u is the angle around z from atan2 and v is acos(z) / π; the clamp keeps acos inside its
  // domain despite rounding.
  for (const Vec3& p : points)
    AddVertex(mesh, p, 0.5f + std::atan2(p.y, p.x) / (2 * kPi),
              std::acos(std::fmax(-1.0f, std::fmin(1.0f, p.z))) / kPi);
  mesh.triangles = faces;
  return mesh;
}

float ValueNoise3(float x, float y, float z, uint32_t seed) {
  int ix = int(std::floor(x)), iy = int(std::floor(y)), iz = int(std::floor(z));
  float fx = Fade(x - float(ix)), fy = Fade(y - float(iy)), fz = Fade(z - float(iz));
  auto lattice = [&](int dx, int dy, int dz) {
    // The top 24 bits of the hash divided by 2^24 give a lattice value in [0, 1).
    return float(Hash3(ix + dx, iy + dy, iz + dz, seed) >> 8) / float(1u << 24);
  };
  auto lerp = [](float a, float b, float k) { return a + (b - a) * k; };
  float x00 = lerp(lattice(0, 0, 0), lattice(1, 0, 0), fx);
  float x10 = lerp(lattice(0, 1, 0), lattice(1, 1, 0), fx);
  float x01 = lerp(lattice(0, 0, 1), lattice(1, 0, 1), fx);
  float x11 = lerp(lattice(0, 1, 1), lattice(1, 1, 1), fx);
  // Trilinear blend of the eight cell corners, with faded weights.
  return lerp(lerp(x00, x10, fy), lerp(x01, x11, fy), fz);
}

float Fbm3(Vec3 p, uint32_t seed, int octaves) {
  float sum = 0, weight = 1, total = 0;
  for (int i = 0; i < octaves; ++i) {
    // Each octave doubles roughly in frequency (× 2.03), halves in weight and shifts the seed by
    // 101, so octaves do not line up.
    sum += weight * ValueNoise3(p.x, p.y, p.z, seed + uint32_t(i) * 101u);
    total += weight;
    weight *= 0.5f;
    p = p * 2.03f;
  }
  // Dividing by the weight sum keeps the result in 0..1: three octaves add 1 + 0.5 + 0.25 = 1.75.
  return sum / total;
}

double SignedVolume(const Mesh& mesh) {
  double volume = 0;
  for (const auto& t : mesh.triangles) {
    Vec3 a = mesh.positions[t[0]], b = mesh.positions[t[1]], c = mesh.positions[t[2]];
    // Each triangle adds the signed volume of its tetrahedron with the origin; for a closed mesh
    // facing outwards the sum is the enclosed volume, e.g. 1 for Box({0,0,0},{1,1,1}).
    volume += double(Dot(a, Cross(b, c))) / 6.0;
  }
  return volume;
}

bool IsClosed(const Mesh& mesh) {
  // Weld vertices by their exact position, then every directed edge must be
  // matched by the same number of edges the other way.
  std::map<std::array<uint32_t, 3>, uint32_t> ids;
  // Maps each vertex to one id per distinct position, so seam duplicates from Loft, Box and Plate
  // count as one point.
  std::vector<uint32_t> welded(mesh.positions.size());
  for (size_t i = 0; i < mesh.positions.size(); ++i) {
    // Adding zero turns -0 into 0, so mirrored seams weld too.
    float xyz[3] = {mesh.positions[i].x + 0.0f, mesh.positions[i].y + 0.0f,
                    mesh.positions[i].z + 0.0f};
    std::array<uint32_t, 3> key;
    // The float bits themselves form the key, so only bit-identical positions weld.
    std::memcpy(key.data(), xyz, sizeof key);
    welded[i] = ids.emplace(key, uint32_t(ids.size())).first->second;
  }
  std::map<std::pair<uint32_t, uint32_t>, int> edges;
  for (const auto& t : mesh.triangles)
    for (int k = 0; k < 3; ++k) {
      uint32_t a = welded[t[k]], b = welded[t[(k + 1) % 3]];
      // Edges collapsed by welding are skipped.
      if (a != b) ++edges[{a, b}];
    }
  for (const auto& [edge, count] : edges) {
    auto back = edges.find({edge.second, edge.first});
    // An edge with no reverse, or a different count of them, marks a hole or a flipped triangle.
    if (back == edges.end() || back->second != count) return false;
  }
  return true;
}
