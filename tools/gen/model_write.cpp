/*
 * Turns a list of named meshes into 3DS chunk bytes and writes them to a file. Encode3DS validates
 * everything first, then nests the chunks: main, version, editor (mesh version, then one named
 * object per mesh holding vertex, texture and face lists). BeginChunk reserves a zero length and
 * returns its offset. EndChunk, called once the chunk's contents are written, patches that length,
 * so each BeginChunk needs a matching EndChunk in reverse nesting order. Write3DS adds an atomic
 * file write and reports any failure on stderr.
 */
#include "tools/gen/model_write.h"

#include <cstdio>
#include <cstring>

#include "assets/byte_order.h"
#include "assets/model3ds.h"
#include "platform/files.h"

namespace {

constexpr uint16_t kMeshVersionChunk = 0x3D3E;
// Face flags: all three edges visible, as modelling programs write them.
constexpr uint16_t kFaceFlags = 0x0007;
constexpr size_t kMaxVertices = 65535;


// Starts a chunk and returns where its length goes; EndChunk fills it in.
size_t BeginChunk(std::vector<uint8_t>& out, uint16_t id) {
  PutLe16(out, id);
  size_t at = out.size();
  PutLe32(out, 0);
  return at;
}

void EndChunk(std::vector<uint8_t>& out, size_t lengthAt) {
  // The length runs from the chunk's id, two bytes before lengthAt, to the current end, so it
  // includes the 6-byte header. Example: id at 0, length at 2, 4 payload bytes gives size 10 and
  // length 10, stored little-endian byte by byte.
  uint32_t length = uint32_t(out.size() - (lengthAt - 2));
  for (int i = 0; i < 4; ++i) out[lengthAt + size_t(i)] = uint8_t(length >> (8 * i));
}

bool Validate(const std::vector<ModelObject>& objects, std::string& error) {
  size_t total = 0;
  for (const ModelObject& object : objects) {
    const Mesh& mesh = object.mesh;
    if (mesh.positions.empty() || mesh.triangles.empty()) {
      error = "object " + object.name + " is empty";
      return false;
    }
    if (mesh.uvs.size() != mesh.positions.size()) {
      error = "object " + object.name + " lacks texture coordinates";
      return false;
    }
    // The face count is later written as a 16-bit value, so larger counts would wrap.
    if (mesh.triangles.size() > 65535) {
      error = "object " + object.name + " has more than 65535 faces";
      return false;
    }
    for (const auto& t : mesh.triangles)
      for (uint32_t index : t)
        if (index >= mesh.positions.size()) {
          error = "object " + object.name + " names a missing vertex";
          return false;
        }
    total += mesh.positions.size();
  }
  // The limit applies to the sum over all objects, so it also bounds each object's own uint16
  // vertex count.
  if (total > kMaxVertices) {
    error = "the model has " + std::to_string(total) + " vertices, more than 65535";
    return false;
  }
  return true;
}

void WriteObject(std::vector<uint8_t>& out, const ModelObject& object) {
  const Mesh& mesh = object.mesh;
  size_t objectAt = BeginChunk(out, chunk3ds::kNamedObject);
  // Names are cut to 10 characters and written zero-terminated.
  std::string name = object.name.substr(0, 10);
  out.insert(out.end(), name.begin(), name.end());
  out.push_back(0);
  size_t meshAt = BeginChunk(out, chunk3ds::kTriangleMesh);

  size_t at = BeginChunk(out, chunk3ds::kVertexList);
  PutLe16(out, uint16_t(mesh.positions.size()));
  for (const Vec3& p : mesh.positions) {
    // Game (x, y, z) is file (x, -z, y): the loader's (x, z, -y) undoes it.
    PutLeFloat(out, p.x);
    // Adding 0.0f turns a negated zero into +0.0, so a zero z is never written as -0.
    PutLeFloat(out, -p.z + 0.0f);
    PutLeFloat(out, p.y);
  }
  EndChunk(out, at);

  at = BeginChunk(out, chunk3ds::kTexCoords);
  PutLe16(out, uint16_t(mesh.uvs.size()));
  for (const auto& uv : mesh.uvs) {
    PutLeFloat(out, uv[0]);
    PutLeFloat(out, uv[1]);
  }
  EndChunk(out, at);

  at = BeginChunk(out, chunk3ds::kFaceList);
  PutLe16(out, uint16_t(mesh.triangles.size()));
  for (const auto& t : mesh.triangles) {
    // Validate keeps every index below a vertex count of at most 65535, so the cast cannot wrap.
    for (uint32_t index : t) PutLe16(out, uint16_t(index));
    PutLe16(out, kFaceFlags);
  }
  EndChunk(out, at);

  EndChunk(out, meshAt);
  EndChunk(out, objectAt);
}

}  // namespace

bool Encode3DS(const std::vector<ModelObject>& objects, std::vector<uint8_t>& bytes,
               std::string& error) {
  // The output is cleared first, so it is empty whenever validation fails.
  bytes.clear();
  if (!Validate(objects, error)) return false;
  size_t mainAt = BeginChunk(bytes, chunk3ds::kMain);
  size_t at = BeginChunk(bytes, chunk3ds::kVersion);
  PutLe32(bytes, 3);
  EndChunk(bytes, at);
  size_t editorAt = BeginChunk(bytes, chunk3ds::kEditor);
  at = BeginChunk(bytes, kMeshVersionChunk);
  PutLe32(bytes, 3);
  EndChunk(bytes, at);
  for (const ModelObject& object : objects) WriteObject(bytes, object);
  EndChunk(bytes, editorAt);
  EndChunk(bytes, mainAt);
  return true;
}

bool Write3DS(std::string_view gamePath, const std::vector<ModelObject>& objects) {
  std::vector<uint8_t> bytes;
  std::string error;
  if (!Encode3DS(objects, bytes, error)) {
    fprintf(stderr, "halvora_gen: %.*s: %s\n", int(gamePath.size()), gamePath.data(),
            error.c_str());
    return false;
  }
  if (!WriteFileAtomic(gamePath, bytes.data(), bytes.size())) {
    fprintf(stderr, "halvora_gen: cannot write %.*s\n", int(gamePath.size()), gamePath.data());
    return false;
  }
  return true;
}
