// Static triangle meshes from 3D Studio (.3ds) files.
//
// Only geometry is read: every object of a file is merged into one vertex
// list, one face list and one texture-coordinate list. Materials, names,
// transforms, lights, cameras and keyframes are skipped; the caller picks
// the texture. Callers normally load a model, compile DrawModel3DS into a
// display list and clear the model again.
//
// Vertices are stored in the game's axes: a file vertex (x, y, z) becomes
// (x, z, -y). Faces written counter-clockwise seen from outside stay so.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One merged mesh. The three counts always equal the sizes of their arrays
// after ParseModel3DS, LoadModel3DS and ClearModel3DS; every face index is
// below vertexCount.
struct Model3DS {
  int32_t vertexCount = 0;
  int32_t faceCount = 0;
  int32_t texCoordCount = 0;
  std::vector<std::array<float, 3>> vertices;  // game axes
  std::vector<std::array<float, 3>> normals;   // one per vertex, filled after parsing
  // Three vertex indices into the merged list, then the file's face-flags word
  // (kept, not used).
  std::vector<std::array<uint16_t, 4>> faces;
  std::vector<std::array<float, 2>> texCoords;  // (u, v), one per vertex in file order
};

// What a parse met besides the geometry itself.
struct Parse3DSResult {
  bool laterVersion = false;     // a version chunk above 3 (geometry still read)
  bool damaged = false;          // the data cannot be read whole: see fault
  bool tooManyVertices = false;  // more than 65535 vertices: the model was emptied
  int droppedFaces = 0;          // faces naming a vertex outside the vertex list
  std::string fault;             // the first problem that made `damaged`, for tools
};

// The largest vertex count 16-bit face indices can address.
constexpr int32_t kMax3DSVertices = 65535;

// The chunk identifiers the loader acts on (and the generator writes); every
// other chunk is skipped by its length.
namespace chunk3ds {
constexpr uint16_t kVersion = 0x0002;
constexpr uint16_t kMain = 0x4D4D;
constexpr uint16_t kEditor = 0x3D3D;
constexpr uint16_t kNamedObject = 0x4000;
constexpr uint16_t kTriangleMesh = 0x4100;
constexpr uint16_t kVertexList = 0x4110;
constexpr uint16_t kFaceList = 0x4120;
constexpr uint16_t kTexCoords = 0x4140;
}  // namespace chunk3ds

// The pure parser: fills `model` (cleared first) from the bytes of a .3ds file
// and computes its vertex normals. Never reads outside the data. A chunk whose
// length is below 6 or runs past its parent, or whose data is shorter than its
// contents claim, ends the parsing of that chunk and of the rest of its parent
// (`damaged`); what was read before stays. Faces with an index outside the
// vertex list are dropped.
Parse3DSResult ParseModel3DS(const uint8_t* data, size_t size, Model3DS& model);

// Normals as the game lights them: each face's normal is (A - B) x (C - B) of
// its corners in stored order, normalised (zero for a degenerate face); a
// vertex gets the average of the normals of the faces that use it, normalised.
// For counter-clockwise faces this points into the model. Unused vertices get
// a zero normal.
void ComputeNormals3DS(Model3DS& model);

// Reads the game path into `model` (cleared first). A version above 3 shows
// the "Incorrect Version" warning; a missing, damaged or oversized file shows
// "3DS Loading Error" and leaves what could be read. Returns true in every
// case: the caller goes on with a partial or empty model.
bool LoadModel3DS(Model3DS& model, std::string_view fileName);

// Draws every face as its own GL_TRIANGLES block: for each corner the texture
// coordinate (when the model has any and one exists for that vertex), the
// normal and the vertex.
void DrawModel3DS(const Model3DS& model);

// Empties the arrays and sets the counts to 0.
void ClearModel3DS(Model3DS& model);
