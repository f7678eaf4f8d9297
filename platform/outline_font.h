// The outline font behind the game's 3D text, on FreeType and the GLU
// tessellator.
//
// A TrueType file becomes 256 display lists, one per code page 1250 byte.
// Each list draws one glyph as a solid: the front face in the z = 0 plane
// facing +z, the back face at z = -extrusion facing -z, and the side walls
// between them with outward normals; then it moves the current matrix by the
// glyph's advance, so calling the lists of a text one after the other lays the
// text out. Units: the font's em square is 1 x 1, so a line of text (the cell
// from descender to ascender) is about 1 unit high, as the game's callers
// expect when they scale text.
//
// Only bytes 0..254 get outlines. Byte 255 (and any byte the font has no glyph
// for: control codes, the five unassigned bytes of the code page) gets an
// empty list and zero metrics, so measuring a text that contains it never
// reads anything undefined.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

inline constexpr int kFontGlyphs = 256;
inline constexpr int kOutlinedGlyphs = 255;  // bytes 0..254 get outlines

// Per-glyph metrics in em units, y up, relative to the glyph's origin on the
// baseline.
struct GlyphMetrics {
  float blackBoxX = 0;  // width of the smallest box around the outline
  float blackBoxY = 0;  // height of that box
  float originX = 0;    // the box's upper left corner
  float originY = 0;
  float advanceX = 0;  // how far the glyph moves the pen
  float advanceY = 0;
};

// One glyph as geometry, before it goes into a display list.
struct OutlineGlyph {
  GlyphMetrics metrics;
  // Front-face triangles in the z = 0 plane: x, y for each corner, three
  // corners per triangle, counter-clockwise seen from +z.
  std::vector<float> faces;
  // Side-wall strips along the flattened contours: one record per contour
  // edge, kWallFloats floats each: x0, y0, nx0, ny0, x1, y1, nx1, ny1. The edge
  // runs from (x0, y0) to (x1, y1) with the filled side on its right, so the
  // outward normal points to its left; the per-corner normals are smoothed
  // across gentle bends of a curve and kept sharp at corners.
  std::vector<float> walls;
};
inline constexpr int kWallFloats = 8;

// Reads the font file and turns bytes 0..254 into glyph geometry (no OpenGL
// needed). False, with every glyph left empty, when the file cannot be read
// or is not a usable scalable font.
bool LoadOutlineGlyphs(const std::string& fontFile, std::vector<OutlineGlyph>& glyphs);

// Compiles the glyphs of the font file into the kFontGlyphs display lists
// starting at firstList (already reserved by the caller, e.g. with glGenLists)
// and fills metrics[0..kFontGlyphs-1]. Needs a current OpenGL context. On
// failure the lists and the metrics are left untouched and false is returned.
bool BuildOutlineFont(const std::string& fontFile, uint32_t firstList, float extrusion,
                      GlyphMetrics metrics[kFontGlyphs]);
