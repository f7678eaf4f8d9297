#include "platform/outline_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_BBOX_H

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <numbers>

#include "assets/codepage.h"

// Mesa's glu.h leaves out the calling-convention macro that tessellator
// callbacks are declared with elsewhere.
#ifndef CALLBACK
#define CALLBACK GLAPIENTRY
#endif

namespace {

// Largest distance, in em, between a curve and the straight pieces that stand
// in for it. Text is at most about 50 pixels per em on screen, so this stays
// well under a tenth of a pixel.
constexpr double kFlatness = 0.002;
constexpr int kMaxCurvePieces = 24;
// Side-wall normals are averaged across a bend gentler than this (the pieces
// of a flattened curve) and kept apart at sharper corners (stems, serifs).
const double kSmoothBendCos = std::cos(35.0 * std::numbers::pi / 180.0);

struct Point {
  double x, y;
};
using Contour = std::vector<Point>;

// ---- Outline decomposition and curve flattening (font units) ----

struct Flattener {
  std::vector<Contour> contours;
  Point pen{0, 0};
  double tolerance = 1;  // in font units

  void Add(Point p) {
    contours.back().push_back(p);
    pen = p;
  }
  int Pieces(double bend) const {
    int n = int(std::ceil(std::sqrt(bend / tolerance)));
    return n < 1 ? 1 : (n > kMaxCurvePieces ? kMaxCurvePieces : n);
  }
};

Point ToPoint(const FT_Vector* v) { return {double(v->x), double(v->y)}; }

int MoveTo(const FT_Vector* to, void* user) {
  auto* f = static_cast<Flattener*>(user);
  f->contours.emplace_back();
  f->Add(ToPoint(to));
  return 0;
}

int LineTo(const FT_Vector* to, void* user) {
  static_cast<Flattener*>(user)->Add(ToPoint(to));
  return 0;
}

int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
  auto* f = static_cast<Flattener*>(user);
  Point a = f->pen, b = ToPoint(control), c = ToPoint(to);
  // The curve strays from its chord by at most a quarter of |a - 2b + c|.
  double bend = std::hypot(a.x - 2 * b.x + c.x, a.y - 2 * b.y + c.y) / 4;
  int n = f->Pieces(bend);
  for (int i = 1; i <= n; ++i) {
    double t = double(i) / n, u = 1 - t;
    f->Add(
        {u * u * a.x + 2 * u * t * b.x + t * t * c.x, u * u * a.y + 2 * u * t * b.y + t * t * c.y});
  }
  return 0;
}

int CubicTo(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to, void* user) {
  auto* f = static_cast<Flattener*>(user);
  Point a = f->pen, b = ToPoint(control1), c = ToPoint(control2), d = ToPoint(to);
  // The same bound for a cubic: three quarters of its larger second difference.
  double second = std::max(std::hypot(a.x - 2 * b.x + c.x, a.y - 2 * b.y + c.y),
                           std::hypot(b.x - 2 * c.x + d.x, b.y - 2 * c.y + d.y));
  double bend = second * 0.75;
  int n = f->Pieces(bend);
  for (int i = 1; i <= n; ++i) {
    double t = double(i) / n, u = 1 - t;
    double wa = u * u * u, wb = 3 * u * u * t, wc = 3 * u * t * t, wd = t * t * t;
    f->Add({wa * a.x + wb * b.x + wc * c.x + wd * d.x, wa * a.y + wb * b.y + wc * c.y + wd * d.y});
  }
  return 0;
}

// Drops repeated points (FreeType closes each contour by returning to its
// first point) and contours too small to enclose anything.
void CleanContours(std::vector<Contour>& contours) {
  std::vector<Contour> kept;
  for (Contour& c : contours) {
    Contour out;
    for (const Point& p : c)
      if (out.empty() || p.x != out.back().x || p.y != out.back().y) out.push_back(p);
    while (out.size() > 1 && out.back().x == out.front().x && out.back().y == out.front().y)
      out.pop_back();
    if (out.size() >= 3) kept.push_back(std::move(out));
  }
  contours = std::move(kept);
}

// ---- Tessellation of the front face ----

struct TessOutput {
  std::vector<float>* faces;
  std::deque<std::array<double, 3>> added;  // points the tessellator makes at crossings
  bool failed = false;
};

void CALLBACK TessBegin(GLenum, void*) {}
// Registering an edge-flag callback makes the tessellator hand out separate
// triangles only (no fans or strips), which is what the face list stores.
void CALLBACK TessEdgeFlag(GLboolean, void*) {}

void CALLBACK TessVertex(void* vertex, void* data) {
  auto* out = static_cast<TessOutput*>(data);
  const double* v = static_cast<const double*>(vertex);
  out->faces->push_back(float(v[0]));
  out->faces->push_back(float(v[1]));
}

void CALLBACK TessCombine(GLdouble coords[3], void* [4], GLfloat[4], void** result, void* data) {
  auto* out = static_cast<TessOutput*>(data);
  out->added.push_back({coords[0], coords[1], coords[2]});
  *result = out->added.back().data();
}

void CALLBACK TessError(GLenum, void* data) { static_cast<TessOutput*>(data)->failed = true; }

// Fills `faces` with the triangles covering the contours (em units). The
// contours may have either orientation: the non-zero rule fills the inside of
// outer contours and leaves holes (contours running the other way) open.
void TessellateFace(const std::vector<Contour>& contours, double scale, std::vector<float>& faces) {
  // Coordinates handed to the tessellator must stay put until the polygon
  // ends, so they are all laid out before the first one is passed.
  size_t total = 0;
  for (const Contour& c : contours) total += c.size();
  std::vector<std::array<double, 3>> coords;
  coords.reserve(total);
  for (const Contour& c : contours)
    for (const Point& p : c) coords.push_back({p.x * scale, p.y * scale, 0.0});

  TessOutput out;
  out.faces = &faces;
  GLUtesselator* tess = gluNewTess();
  if (!tess) return;
  gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<_GLUfuncptr>(TessBegin));
  gluTessCallback(tess, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<_GLUfuncptr>(TessEdgeFlag));
  gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<_GLUfuncptr>(TessVertex));
  gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<_GLUfuncptr>(TessCombine));
  gluTessCallback(tess, GLU_TESS_ERROR_DATA, reinterpret_cast<_GLUfuncptr>(TessError));
  gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
  gluTessNormal(tess, 0, 0, 1);
  gluTessBeginPolygon(tess, &out);
  size_t next = 0;
  for (const Contour& c : contours) {
    gluTessBeginContour(tess);
    for (size_t i = 0; i < c.size(); ++i, ++next)
      gluTessVertex(tess, coords[next].data(), coords[next].data());
    gluTessEndContour(tess);
  }
  gluTessEndPolygon(tess);
  gluDeleteTess(tess);

  if (out.failed || faces.size() % 6 != 0) {
    faces.clear();
    return;
  }
  // Every triangle counter-clockwise seen from +z; slivers with no area go.
  std::vector<float> kept;
  kept.reserve(faces.size());
  for (size_t t = 0; t < faces.size(); t += 6) {
    const float* v = &faces[t];
    double area = double(v[2] - v[0]) * (v[5] - v[1]) - double(v[4] - v[0]) * (v[3] - v[1]);
    if (area == 0) continue;
    if (area > 0) {
      kept.insert(kept.end(), v, v + 6);
    } else {
      kept.insert(kept.end(), {v[0], v[1], v[4], v[5], v[2], v[3]});
    }
  }
  faces = std::move(kept);
}

// ---- Side walls ----

// Contours here have the filled side on the right of their direction of
// travel, so each edge's outward normal is its direction turned left.
void AddWalls(const std::vector<Contour>& contours, double scale, std::vector<float>& walls) {
  for (const Contour& c : contours) {
    size_t n = c.size();
    std::vector<Point> normal(n);  // outward normal of the edge c[i] -> c[i + 1]
    for (size_t i = 0; i < n; ++i) {
      const Point& a = c[i];
      const Point& b = c[(i + 1) % n];
      double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
      normal[i] = {-dy / len, dx / len};
    }
    // The normal each edge uses at its start corner: shared with the edge
    // before when the contour bends gently there.
    auto cornerNormal = [&](size_t edge, size_t other) {
      const Point& e = normal[edge];
      const Point& o = normal[other];
      if (e.x * o.x + e.y * o.y < kSmoothBendCos) return e;
      double sx = e.x + o.x, sy = e.y + o.y, len = std::hypot(sx, sy);
      return Point{sx / len, sy / len};
    };
    for (size_t i = 0; i < n; ++i) {
      size_t prev = (i + n - 1) % n, next = (i + 1) % n;
      Point n0 = cornerNormal(i, prev);
      Point n1 = cornerNormal(i, next);
      const Point& a = c[i];
      const Point& b = c[next];
      walls.insert(walls.end(), {float(a.x * scale), float(a.y * scale), float(n0.x), float(n0.y),
                                 float(b.x * scale), float(b.y * scale), float(n1.x), float(n1.y)});
    }
  }
}

// ---- One glyph ----

bool IsControlCode(uint32_t codePoint) {
  return codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0);
}

void MakeGlyph(FT_Face face, uint8_t byte, OutlineGlyph& glyph) {
  uint32_t codePoint = Cp1250ToUnicode(byte);
  if (codePoint == 0 || IsControlCode(codePoint)) return;
  FT_UInt index = FT_Get_Char_Index(face, codePoint);
  if (index == 0) return;
  if (FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) != 0) return;
  FT_GlyphSlot slot = face->glyph;
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return;

  const double scale = 1.0 / face->units_per_EM;
  glyph.metrics.advanceX = float(slot->metrics.horiAdvance * scale);
  FT_Outline& outline = slot->outline;
  if (outline.n_points == 0) return;  // a blank such as the space: advance only

  FT_BBox box;
  FT_Outline_Get_BBox(&outline, &box);
  glyph.metrics.blackBoxX = float((box.xMax - box.xMin) * scale);
  glyph.metrics.blackBoxY = float((box.yMax - box.yMin) * scale);
  glyph.metrics.originX = float(box.xMin * scale);
  glyph.metrics.originY = float(box.yMax * scale);

  Flattener flat;
  flat.tolerance = kFlatness * face->units_per_EM;
  FT_Outline_Funcs funcs = {MoveTo, LineTo, ConicTo, CubicTo, 0, 0};
  if (FT_Outline_Decompose(&outline, &funcs, &flat) != 0) return;
  CleanContours(flat.contours);
  // TrueType outlines run clockwise around filled areas (filled on the right);
  // PostScript-style ones the other way. Bring them all to the TrueType way.
  if (FT_Outline_Get_Orientation(&outline) == FT_ORIENTATION_POSTSCRIPT)
    for (Contour& c : flat.contours) std::reverse(c.begin(), c.end());

  TessellateFace(flat.contours, scale, glyph.faces);
  AddWalls(flat.contours, scale, glyph.walls);
}

void CompileGlyph(const OutlineGlyph& glyph, float extrusion) {
  const float back = -extrusion;
  const std::vector<float>& f = glyph.faces;
  if (!f.empty()) {
    glBegin(GL_TRIANGLES);
    glNormal3f(0, 0, 1);
    for (size_t i = 0; i < f.size(); i += 2) glVertex3f(f[i], f[i + 1], 0);
    // The back face is the front one mirrored, so its corners run the other way.
    glNormal3f(0, 0, -1);
    for (size_t t = 0; t < f.size(); t += 6)
      for (int k = 2; k >= 0; --k) glVertex3f(f[t + 2 * k], f[t + 2 * k + 1], back);
    glEnd();
  }
  const std::vector<float>& w = glyph.walls;
  if (!w.empty()) {
    // Front edge start, front edge end, then back: counter-clockwise seen
    // from outside, since the outward normal is on the edge's left.
    glBegin(GL_QUADS);
    for (size_t i = 0; i < w.size(); i += kWallFloats) {
      const float* e = &w[i];
      glNormal3f(e[2], e[3], 0);
      glVertex3f(e[0], e[1], 0);
      glNormal3f(e[6], e[7], 0);
      glVertex3f(e[4], e[5], 0);
      glVertex3f(e[4], e[5], back);
      glNormal3f(e[2], e[3], 0);
      glVertex3f(e[0], e[1], back);
    }
    glEnd();
  }
  if (glyph.metrics.advanceX != 0 || glyph.metrics.advanceY != 0)
    glTranslatef(glyph.metrics.advanceX, glyph.metrics.advanceY, 0);
}

}  // namespace

bool LoadOutlineGlyphs(const std::string& fontFile, std::vector<OutlineGlyph>& glyphs) {
  glyphs.assign(kFontGlyphs, OutlineGlyph{});
  FT_Library library;
  if (FT_Init_FreeType(&library) != 0) return false;
  FT_Face face;
  bool ok = FT_New_Face(library, fontFile.c_str(), 0, &face) == 0;
  if (ok) {
    ok = FT_IS_SCALABLE(face) && face->units_per_EM > 0 &&
         FT_Select_Charmap(face, FT_ENCODING_UNICODE) == 0;
    if (ok)
      for (int byte = 0; byte < kOutlinedGlyphs; ++byte)
        MakeGlyph(face, uint8_t(byte), glyphs[byte]);
    FT_Done_Face(face);
  }
  FT_Done_FreeType(library);
  if (!ok) glyphs.assign(kFontGlyphs, OutlineGlyph{});
  return ok;
}

bool BuildOutlineFont(const std::string& fontFile, uint32_t firstList, float extrusion,
                      GlyphMetrics metrics[kFontGlyphs]) {
  std::vector<OutlineGlyph> glyphs;
  if (!LoadOutlineGlyphs(fontFile, glyphs)) return false;
  // Every list is compiled, the unused ones empty, so none keeps whatever it
  // held before.
  for (int byte = 0; byte < kFontGlyphs; ++byte) {
    glNewList(firstList + byte, GL_COMPILE);
    CompileGlyph(glyphs[byte], extrusion);
    glEndList();
    metrics[byte] = glyphs[byte].metrics;
  }
  return true;
}
