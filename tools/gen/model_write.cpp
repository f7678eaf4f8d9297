#include "tools/gen/model_write.h"

#include <cstdio>
#include <cstring>

#include "platform/files.h"

namespace {

constexpr uint16_t kMainChunk = 0x4D4D;
constexpr uint16_t kVersionChunk = 0x0002;
constexpr uint16_t kEditorChunk = 0x3D3D;
constexpr uint16_t kMeshVersionChunk = 0x3D3E;
constexpr uint16_t kNamedObjectChunk = 0x4000;
constexpr uint16_t kTriangleMeshChunk = 0x4100;
constexpr uint16_t kVertexListChunk = 0x4110;
constexpr uint16_t kFaceListChunk = 0x4120;
constexpr uint16_t kTexCoordChunk = 0x4140;
// Face flags: all three edges visible, as modelling programs write them.
constexpr uint16_t kFaceFlags = 0x0007;
constexpr size_t kMaxVertices = 65535;

void PutU16(std::vector<uint8_t>& out, uint16_t value) {
  out.push_back(uint8_t(value));
  out.push_back(uint8_t(value >> 8));
}

void PutU32(std::vector<uint8_t>& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(value >> (8 * i)));
}

void PutF32(std::vector<uint8_t>& out, float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  PutU32(out, bits);
}

// Starts a chunk and returns where its length goes; EndChunk fills it in.
size_t BeginChunk(std::vector<uint8_t>& out, uint16_t id) {
  PutU16(out, id);
  size_t at = out.size();
  PutU32(out, 0);
  return at;
}

void EndChunk(std::vector<uint8_t>& out, size_t lengthAt) {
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
  if (total > kMaxVertices) {
    error = "the model has " + std::to_string(total) + " vertices, more than 65535";
    return false;
  }
  return true;
}

void WriteObject(std::vector<uint8_t>& out, const ModelObject& object) {
  const Mesh& mesh = object.mesh;
  size_t objectAt = BeginChunk(out, kNamedObjectChunk);
  std::string name = object.name.substr(0, 10);
  out.insert(out.end(), name.begin(), name.end());
  out.push_back(0);
  size_t meshAt = BeginChunk(out, kTriangleMeshChunk);

  size_t at = BeginChunk(out, kVertexListChunk);
  PutU16(out, uint16_t(mesh.positions.size()));
  for (const Vec3& p : mesh.positions) {
    // Game (x, y, z) is file (x, -z, y): the loader's (x, z, -y) undoes it.
    PutF32(out, p.x);
    PutF32(out, -p.z + 0.0f);
    PutF32(out, p.y);
  }
  EndChunk(out, at);

  at = BeginChunk(out, kTexCoordChunk);
  PutU16(out, uint16_t(mesh.uvs.size()));
  for (const auto& uv : mesh.uvs) {
    PutF32(out, uv[0]);
    PutF32(out, uv[1]);
  }
  EndChunk(out, at);

  at = BeginChunk(out, kFaceListChunk);
  PutU16(out, uint16_t(mesh.triangles.size()));
  for (const auto& t : mesh.triangles) {
    for (uint32_t index : t) PutU16(out, uint16_t(index));
    PutU16(out, kFaceFlags);
  }
  EndChunk(out, at);

  EndChunk(out, meshAt);
  EndChunk(out, objectAt);
}

}  // namespace

bool Encode3DS(const std::vector<ModelObject>& objects, std::vector<uint8_t>& bytes,
               std::string& error) {
  bytes.clear();
  if (!Validate(objects, error)) return false;
  size_t mainAt = BeginChunk(bytes, kMainChunk);
  size_t at = BeginChunk(bytes, kVersionChunk);
  PutU32(bytes, 3);
  EndChunk(bytes, at);
  size_t editorAt = BeginChunk(bytes, kEditorChunk);
  at = BeginChunk(bytes, kMeshVersionChunk);
  PutU32(bytes, 3);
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
