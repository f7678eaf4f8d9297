#include "assets/model3ds.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "assets/message_box.h"
#include "platform/files.h"

namespace {


constexpr size_t kChunkHeader = 6;
// Real files nest four containers deep; a hostile file could nest thousands
// and run the recursion out of stack.
constexpr int kMaxNesting = 32;

uint16_t ReadU16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }

uint32_t ReadU32(const uint8_t* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

float ReadF32(const uint8_t* p) {
  uint32_t bits = ReadU32(p);
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

std::string Hex(uint16_t id) {
  char text[8];
  snprintf(text, sizeof text, "0x%04X", id);
  return text;
}

// Walks the chunk tree of one file. The tree is never built: each chunk is
// handled as it is met, children depth first, which is all the merge needs.
class ChunkParser {
 public:
  ChunkParser(const uint8_t* data, size_t size, Model3DS& model, Parse3DSResult& result)
      : data_(data), size_(size), model_(model), result_(result) {}

  void ParseFile() {
    size_t next = 0;
    if (size_ == 0) {
      Fail("the file is empty");
      return;
    }
    ParseChunk(0, size_, 0, next);
  }

 private:
  void Fail(const std::string& what) {
    if (result_.damaged) return;
    result_.damaged = true;
    result_.fault = what;
  }

  // Children from `pos` up to `end`. Stops at the first child that cannot be
  // read: where the next sibling starts is then unknown.
  void ParseChildren(size_t pos, size_t end, int depth) {
    if (depth >= kMaxNesting) {
      Fail("chunks nested deeper than " + std::to_string(kMaxNesting));
      return;
    }
    while (pos < end && !refused_) {
      size_t next = 0;
      if (!ParseChunk(pos, end, depth, next)) return;
      pos = next;
    }
  }

  // The chunk at `pos`, which must end by `parentEnd`. On success `next` is
  // where the chunk ends. False when its header or its own data is unsound.
  bool ParseChunk(size_t pos, size_t parentEnd, int depth, size_t& next) {
    if (parentEnd - pos < kChunkHeader) {
      Fail("a chunk header at " + std::to_string(pos) + " is cut off");
      return false;
    }
    uint16_t id = ReadU16(data_ + pos);
    uint32_t length = ReadU32(data_ + pos + 2);
    if (length < kChunkHeader) {
      Fail("chunk " + Hex(id) + " at " + std::to_string(pos) + " has length " +
           std::to_string(length));
      return false;
    }
    if (length > parentEnd - pos) {
      Fail("chunk " + Hex(id) + " at " + std::to_string(pos) + " runs " +
           std::to_string(length - (parentEnd - pos)) + " bytes past its parent");
      return false;
    }
    size_t body = pos + kChunkHeader;
    size_t end = pos + length;
    next = end;
    switch (id) {
      case chunk3ds::kVersion:
        if (end - body < 4) return Short(id, pos);
        if (ReadU32(data_ + body) > 3) result_.laterVersion = true;
        return true;
      case chunk3ds::kMain:
      case chunk3ds::kEditor:
      case chunk3ds::kTriangleMesh:
        ParseChildren(body, end, depth + 1);
        return true;
      case chunk3ds::kNamedObject: {
        const void* zero = std::memchr(data_ + body, 0, end - body);
        if (zero == nullptr) return Short(id, pos);
        size_t children = size_t(static_cast<const uint8_t*>(zero) - data_) + 1;
        ParseChildren(children, end, depth + 1);
        return true;
      }
      case chunk3ds::kVertexList:
        return ReadVertices(body, end, pos);
      case chunk3ds::kFaceList:
        return ReadFaces(body, end, pos);
      case chunk3ds::kTexCoords:
        return ReadTexCoords(body, end, pos);
      default:
        return true;
    }
  }

  bool Short(uint16_t id, size_t pos) {
    Fail("chunk " + Hex(id) + " at " + std::to_string(pos) + " is shorter than its contents");
    return false;
  }

  // A list chunk: a 16-bit count, then `count` records of `recordSize` bytes,
  // all inside the chunk. Returns the count, or -1 when the records do not fit.
  int ListCount(size_t body, size_t end, size_t recordSize) const {
    if (end - body < 2) return -1;
    size_t count = ReadU16(data_ + body);
    if (count * recordSize > end - body - 2) return -1;
    return int(count);
  }

  bool ReadVertices(size_t body, size_t end, size_t pos) {
    int n = ListCount(body, end, 12);
    if (n < 0) return Short(chunk3ds::kVertexList, pos);
    if (int64_t(model_.vertices.size()) + n > kMax3DSVertices) {
      result_.tooManyVertices = true;
      refused_ = true;
      return false;
    }
    vertexBase_ = uint32_t(model_.vertices.size());
    const uint8_t* p = data_ + body + 2;
    for (int i = 0; i < n; ++i, p += 12) {
      float x = ReadF32(p), y = ReadF32(p + 4), z = ReadF32(p + 8);
      model_.vertices.push_back({x, z, -y});
    }
    return true;
  }

  bool ReadFaces(size_t body, size_t end, size_t pos) {
    int n = ListCount(body, end, 8);
    if (n < 0) return Short(chunk3ds::kFaceList, pos);
    // Indices are offset by this object's first vertex and must name a vertex
    // read so far; the sum is taken in 32 bits so it cannot wrap onto a valid index.
    uint32_t vertexCount = uint32_t(model_.vertices.size());
    const uint8_t* p = data_ + body + 2;
    for (int i = 0; i < n; ++i, p += 8) {
      uint32_t a = vertexBase_ + ReadU16(p);
      uint32_t b = vertexBase_ + ReadU16(p + 2);
      uint32_t c = vertexBase_ + ReadU16(p + 4);
      if (a >= vertexCount || b >= vertexCount || c >= vertexCount) {
        ++result_.droppedFaces;
        continue;
      }
      model_.faces.push_back({uint16_t(a), uint16_t(b), uint16_t(c), ReadU16(p + 6)});
    }
    return true;
  }

  bool ReadTexCoords(size_t body, size_t end, size_t pos) {
    int n = ListCount(body, end, 8);
    if (n < 0) return Short(chunk3ds::kTexCoords, pos);
    const uint8_t* p = data_ + body + 2;
    for (int i = 0; i < n; ++i, p += 8) model_.texCoords.push_back({ReadF32(p), ReadF32(p + 4)});
    return true;
  }

  const uint8_t* data_;
  size_t size_;
  Model3DS& model_;
  Parse3DSResult& result_;
  // The first vertex of the object being read: its face indices count from here.
  uint32_t vertexBase_ = 0;
  // Set when the model is refused outright; every loop stops.
  bool refused_ = false;
};

void SyncCounts(Model3DS& model) {
  model.vertexCount = int32_t(model.vertices.size());
  model.faceCount = int32_t(model.faces.size());
  model.texCoordCount = int32_t(model.texCoords.size());
}

}  // namespace

Parse3DSResult ParseModel3DS(const uint8_t* data, size_t size, Model3DS& model) {
  ClearModel3DS(model);
  Parse3DSResult result;
  ChunkParser(data, size, model, result).ParseFile();
  if (result.tooManyVertices) ClearModel3DS(model);
  SyncCounts(model);
  ComputeNormals3DS(model);
  return result;
}

void ComputeNormals3DS(Model3DS& model) {
  // One pass over the faces adds each face normal to its corners in face
  // order, which gives the same sums as scanning every face for every vertex.
  size_t vertexCount = model.vertices.size();
  std::vector<std::array<float, 3>> sums(vertexCount, {0.0f, 0.0f, 0.0f});
  std::vector<int> uses(vertexCount, 0);
  for (const auto& face : model.faces) {
    if (face[0] >= vertexCount || face[1] >= vertexCount || face[2] >= vertexCount) continue;
    const auto& a = model.vertices[face[0]];
    const auto& b = model.vertices[face[1]];
    const auto& c = model.vertices[face[2]];
    float u[3] = {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
    float v[3] = {c[0] - b[0], c[1] - b[1], c[2] - b[2]};
    float n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (length != 0.0f)
      for (float& value : n) value /= length;
    // A corner named twice in one face still counts that face once.
    for (int k = 0; k < 3; ++k) {
      uint16_t index = face[k];
      if ((k > 0 && index == face[0]) || (k > 1 && index == face[1])) continue;
      for (int axis = 0; axis < 3; ++axis) sums[index][axis] += n[axis];
      ++uses[index];
    }
  }
  model.normals.assign(vertexCount, {0.0f, 0.0f, 0.0f});
  for (size_t i = 0; i < vertexCount; ++i) {
    if (uses[i] == 0) continue;
    std::array<float, 3> n = sums[i];
    for (float& value : n) value /= float(uses[i]);
    float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (length != 0.0f)
      for (float& value : n) value /= length;
    model.normals[i] = n;
  }
}

bool LoadModel3DS(Model3DS& model, std::string_view fileName) {
  ClearModel3DS(model);
  std::vector<uint8_t> bytes;
  bool read = ReadWholeFile(fileName, bytes);
  Parse3DSResult result;
  if (read) result = ParseModel3DS(bytes.data(), bytes.size(), model);
  if (result.laterVersion)
    GameMessageBox("Incorrect Version",
                   "This file is from a later version of 3DS. It may not load correctly.",
                   MessageIcon::Warning);
  if (!read || result.damaged || result.tooManyVertices)
    GameMessageBox("3DS Loading Error", "Error While loading " + std::string(fileName),
                   MessageIcon::Error);
  return true;
}

void DrawModel3DS(const Model3DS& model) {
  size_t vertexCount = model.vertices.size();
  size_t texCount = model.texCoords.size();
  bool haveNormals = model.normals.size() >= vertexCount;
  for (const auto& face : model.faces) {
    if (face[0] >= vertexCount || face[1] >= vertexCount || face[2] >= vertexCount) continue;
    glBegin(GL_TRIANGLES);
    for (int k = 0; k < 3; ++k) {
      uint16_t index = face[k];
      if (index < texCount) glTexCoord2f(model.texCoords[index][0], model.texCoords[index][1]);
      if (haveNormals) glNormal3fv(model.normals[index].data());
      glVertex3fv(model.vertices[index].data());
    }
    glEnd();
  }
}

void ClearModel3DS(Model3DS& model) {
  model.vertices.clear();
  model.normals.clear();
  model.faces.clear();
  model.texCoords.clear();
  model.vertexCount = 0;
  model.faceCount = 0;
  model.texCoordCount = 0;
}
