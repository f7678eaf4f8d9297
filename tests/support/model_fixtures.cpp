/*
 * Each helper writes one little-endian .3ds chunk, header included, and the helpers nest. File3DS
 * wraps an editor chunk and an optional version chunk in the main chunk. ObjectChunk3DS wraps mesh
 * chunks in a named object. The vertex, face and texture coordinate helpers build the mesh's
 * leaves.
 */
#include "support/model_fixtures.h"

#include "assets/byte_order.h"

Bytes3DS Chunk3DS(uint16_t id, const Bytes3DS& body, int64_t lengthOverride) {
  Bytes3DS out;
  PutLe16(out, id);
  // The default length counts the 6 header bytes: a version chunk with its 4-byte body gets length
  // 10.
  PutLe32(out, uint32_t(lengthOverride >= 0 ? lengthOverride : int64_t(body.size()) + 6));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

Bytes3DS Join3DS(const std::vector<Bytes3DS>& parts) {
  Bytes3DS out;
  for (const Bytes3DS& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

Bytes3DS VersionChunk3DS(uint32_t version) {
  Bytes3DS body;
  PutLe32(body, version);
  return Chunk3DS(0x0002, body);
}

Bytes3DS VertexListChunk3DS(const std::vector<std::array<float, 3>>& vertices) {
  Bytes3DS body;
  PutLe16(body, uint16_t(vertices.size()));
  for (const auto& v : vertices)
    for (float f : v) PutLeFloat(body, f);
  return Chunk3DS(0x4110, body);
}

Bytes3DS FaceListChunk3DS(const std::vector<std::array<uint16_t, 3>>& faces,
                          const Bytes3DS& children) {
  Bytes3DS body;
  PutLe16(body, uint16_t(faces.size()));
  for (const auto& f : faces) {
    for (uint16_t index : f) PutLe16(body, index);
    // Each face takes 8 bytes: three indices and then the flags word.
    PutLe16(body, 7);
  }
  body.insert(body.end(), children.begin(), children.end());
  return Chunk3DS(0x4120, body);
}

Bytes3DS TexCoordChunk3DS(const std::vector<std::array<float, 2>>& coords) {
  Bytes3DS body;
  PutLe16(body, uint16_t(coords.size()));
  for (const auto& c : coords) {
    PutLeFloat(body, c[0]);
    PutLeFloat(body, c[1]);
  }
  return Chunk3DS(0x4140, body);
}

Bytes3DS ObjectChunk3DS(const std::string& name, const Bytes3DS& meshChildren) {
  // The object name is stored with a terminating zero, and the mesh chunk follows it directly.
  Bytes3DS body(name.begin(), name.end());
  body.push_back(0);
  Bytes3DS mesh = Chunk3DS(0x4100, meshChildren);
  body.insert(body.end(), mesh.begin(), mesh.end());
  return Chunk3DS(0x4000, body);
}

Bytes3DS File3DS(const Bytes3DS& editorChildren, int64_t version) {
  Bytes3DS body;
  // A negative version leaves out the version chunk, so the main chunk holds only the editor
  // chunk.
  if (version >= 0) body = VersionChunk3DS(uint32_t(version));
  Bytes3DS editor = Chunk3DS(0x3D3D, editorChildren);
  body.insert(body.end(), editor.begin(), editor.end());
  return Chunk3DS(0x4D4D, body);
}
