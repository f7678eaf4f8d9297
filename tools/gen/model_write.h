// The generator's 3DS writer.
//
// A model is a list of named objects, each a closed mesh in the game's axes
// (the axes the loader hands out). The writer stores every vertex in the
// file's own axes, so that the loader's change (x, y, z) -> (x, z, -y) gives
// the mesh back exactly: game (x, y, z) is written as file (x, -z, y). That
// change is a rotation, so triangles wound counter-clockwise seen from
// outside stay so in the file, as the format expects.
//
// File layout: main chunk -> version 3 -> editor (mesh version, then one
// named object per mesh -> triangle mesh -> vertex list, texture
// coordinates, face list).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/gen/mesh_build.h"

struct ModelObject {
  std::string name;  // up to 10 characters, as 3D Studio keeps them
  Mesh mesh;         // game axes
};

// The file's bytes. False (with `error` set) when an object is empty, has no
// texture coordinate per vertex, names a vertex it lacks, or when the model
// goes past 65535 vertices in all (the loader's 16-bit face indices).
bool Encode3DS(const std::vector<ModelObject>& objects, std::vector<uint8_t>& bytes,
               std::string& error);

// Encodes and writes the game path; prints the reason and returns false on failure.
bool Write3DS(std::string_view gamePath, const std::vector<ModelObject>& objects);
