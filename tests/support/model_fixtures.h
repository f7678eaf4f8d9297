// Small .3ds files built in memory for the model tests. Each helper returns
// the bytes of one chunk (header included), so a test can assemble a normal
// file or a broken one piece by piece.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

using Bytes3DS = std::vector<uint8_t>;

// A chunk: identifier, length (6 + body), body. `lengthOverride` >= 0 writes
// that length instead, for broken files.
Bytes3DS Chunk3DS(uint16_t id, const Bytes3DS& body, int64_t lengthOverride = -1);
// Concatenates chunks (or any bytes).
Bytes3DS Join3DS(const std::vector<Bytes3DS>& parts);

Bytes3DS VersionChunk3DS(uint32_t version);
Bytes3DS VertexListChunk3DS(const std::vector<std::array<float, 3>>& vertices);
// Faces get flags word 7; `children` are appended inside the face list (as
// real files keep their material and smoothing groups there).
Bytes3DS FaceListChunk3DS(const std::vector<std::array<uint16_t, 3>>& faces,
                          const Bytes3DS& children = {});
Bytes3DS TexCoordChunk3DS(const std::vector<std::array<float, 2>>& coords);
// Named object -> triangle mesh -> the given mesh chunks.
Bytes3DS ObjectChunk3DS(const std::string& name, const Bytes3DS& meshChildren);
// Main chunk holding a version chunk (when version >= 0) and an editor chunk
// with the given children.
Bytes3DS File3DS(const Bytes3DS& editorChildren, int64_t version = 3);
