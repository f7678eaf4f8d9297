// 3DS models: the chunk walk, axis change, merging, normals, and the faults a
// damaged or hostile file must not turn into a crash or a wrong model.
#include "assets/model3ds.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/message_box.h"
#include "support/model_fixtures.h"
#include "support/temp_folder.h"

namespace {

using Vertex = std::array<float, 3>;
using Face = std::array<uint16_t, 3>;

const std::string kLoadError = "3DS Loading Error: Error While loading model\\test.3ds";
const std::string kVersionWarning =
    "Incorrect Version: This file is from a later version of 3DS. It may not load correctly.";

Parse3DSResult Parse(const Bytes3DS& bytes, Model3DS& model) {
  return ParseModel3DS(bytes.data(), bytes.size(), model);
}

// A triangle object with texture coordinates.
Bytes3DS Triangle(const std::string& name, Vertex a, Vertex b, Vertex c) {
  return ObjectChunk3DS(name, Join3DS({VertexListChunk3DS({a, b, c}), FaceListChunk3DS({{0, 1, 2}}),
                                       TexCoordChunk3DS({{0, 0}, {1, 0}, {0, 1}})}));
}

// Loads bytes through the file path, as the game does, and returns the
// message boxes it showed.
std::vector<std::string> LoadThroughFile(const Bytes3DS& bytes, Model3DS& model) {
  TempGameFolder game;
  game.Write("MODEL/Test.3DS", bytes);
  ClearMessageBoxLog();
  EXPECT_TRUE(LoadModel3DS(model, "model\\test.3ds"));
  return MessageBoxLog();
}

void ExpectModelConsistent(const Model3DS& model) {
  ASSERT_EQ(size_t(model.vertexCount), model.vertices.size());
  ASSERT_EQ(size_t(model.faceCount), model.faces.size());
  ASSERT_EQ(size_t(model.texCoordCount), model.texCoords.size());
  ASSERT_EQ(model.normals.size(), model.vertices.size());
  for (const auto& f : model.faces)
    for (int k = 0; k < 3; ++k) ASSERT_LT(f[k], model.vertices.size());
}

TEST(Model3DS, FileAxesBecomeGameAxes) {
  Model3DS model;
  Parse3DSResult result = Parse(File3DS(Triangle("t", {1, 2, 3}, {4, 5, 6}, {-7, 8, -9})), model);
  EXPECT_FALSE(result.damaged);
  ASSERT_EQ(model.vertexCount, 3);
  EXPECT_EQ(model.vertices[0], (Vertex{1, 3, -2}));
  EXPECT_EQ(model.vertices[1], (Vertex{4, 6, -5}));
  EXPECT_EQ(model.vertices[2], (Vertex{-7, -9, -8}));
  ASSERT_EQ(model.faceCount, 1);
  EXPECT_EQ(model.faces[0], (std::array<uint16_t, 4>{0, 1, 2, 7}));
  ASSERT_EQ(model.texCoordCount, 3);
  EXPECT_EQ(model.texCoords[2], (std::array<float, 2>{0, 1}));
}

TEST(Model3DS, ObjectsMergeWithFaceIndicesOffsetByEarlierVertices) {
  Bytes3DS first = Triangle("first", {0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  Bytes3DS second = ObjectChunk3DS(
      "second", Join3DS({VertexListChunk3DS({{10, 0, 0}, {11, 0, 0}, {11, 1, 0}, {10, 1, 0}}),
                         FaceListChunk3DS({{0, 1, 2}, {0, 2, 3}}),
                         TexCoordChunk3DS({{0, 0}, {1, 0}, {1, 1}, {0, 1}})}));
  Model3DS model;
  Parse3DSResult result = Parse(File3DS(Join3DS({first, second})), model);
  EXPECT_FALSE(result.damaged);
  ASSERT_EQ(model.vertexCount, 7);
  ASSERT_EQ(model.faceCount, 3);
  EXPECT_EQ(model.faces[0], (std::array<uint16_t, 4>{0, 1, 2, 7}));
  EXPECT_EQ(model.faces[1], (std::array<uint16_t, 4>{3, 4, 5, 7}));
  EXPECT_EQ(model.faces[2], (std::array<uint16_t, 4>{3, 5, 6, 7}));
  // The second object's faces reach its own vertices.
  EXPECT_EQ(model.vertices[model.faces[1][0]], (Vertex{10, 0, 0}));
  EXPECT_EQ(model.texCoordCount, 7);
  EXPECT_EQ(model.texCoords[4], (std::array<float, 2>{1, 0}));
  ExpectModelConsistent(model);
}

TEST(Model3DS, NormalsPointIntoAModelWoundCounterClockwiseFromOutside) {
  // A tetrahedron in the file's axes, every face counter-clockwise seen from
  // outside. The game lights its models from inside, so its normal formula
  // must give inward normals for such files.
  std::vector<Vertex> corners = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0, 0, 2}};
  std::vector<Face> faces = {{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}};
  Model3DS model;
  Parse(File3DS(ObjectChunk3DS("tetra",
                               Join3DS({VertexListChunk3DS(corners), FaceListChunk3DS(faces)}))),
        model);
  ASSERT_EQ(model.faceCount, 4);
  Vertex centre = {0, 0, 0};
  for (const Vertex& v : model.vertices)
    for (int k = 0; k < 3; ++k) centre[k] += v[k] / 4;
  for (size_t i = 0; i < model.vertices.size(); ++i) {
    const Vertex& n = model.normals[i];
    float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    EXPECT_NEAR(length, 1.0f, 1e-5f) << i;
    float towardsCentre = 0;
    for (int k = 0; k < 3; ++k) towardsCentre += n[k] * (centre[k] - model.vertices[i][k]);
    EXPECT_GT(towardsCentre, 0.0f) << "vertex " << i;
  }
  // The corner at the origin averages three axis-aligned faces: (1, 1, 1)/sqrt 3
  // in file axes, which is (1, 1, -1)/sqrt 3 in the game's.
  float s = 1.0f / std::sqrt(3.0f);
  EXPECT_NEAR(model.normals[0][0], s, 1e-6f);
  EXPECT_NEAR(model.normals[0][1], s, 1e-6f);
  EXPECT_NEAR(model.normals[0][2], -s, 1e-6f);
}

TEST(Model3DS, DegenerateFacesAndUnusedVerticesGetZeroNormals) {
  Model3DS model;
  Parse(File3DS(ObjectChunk3DS(
            "d", Join3DS({VertexListChunk3DS({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {5, 5, 5}}),
                          FaceListChunk3DS({{0, 1, 2}})}))),
        model);
  ASSERT_EQ(model.normals.size(), 4u);
  for (const Vertex& n : model.normals) EXPECT_EQ(n, (Vertex{0, 0, 0}));
}

TEST(Model3DS, UnknownChunksAnywhereAreSkippedByTheirLength) {
  Bytes3DS plain = File3DS(Triangle("t", {1, 2, 3}, {4, 5, 6}, {7, 8, 10}));
  // The same geometry wrapped in a material, a keyframe section, a local
  // matrix inside the mesh and material/smoothing groups inside the face list.
  // The material block holds bytes that would read as a vertex list if the
  // loader descended into it.
  Bytes3DS fakeVertices = VertexListChunk3DS({{99, 99, 99}});
  Bytes3DS material = Chunk3DS(0xAFFF, Join3DS({Chunk3DS(0xA000, {'m', 0}), fakeVertices}));
  Bytes3DS groups =
      Join3DS({Chunk3DS(0x4130, {'m', 0, 1, 0, 0, 0}), Chunk3DS(0x4150, {1, 0, 0, 0})});
  Bytes3DS mesh = Join3DS({VertexListChunk3DS({{1, 2, 3}, {4, 5, 6}, {7, 8, 10}}),
                           Chunk3DS(0x4160, Bytes3DS(48, 0)), FaceListChunk3DS({{0, 1, 2}}, groups),
                           TexCoordChunk3DS({{0, 0}, {1, 0}, {0, 1}})});
  Bytes3DS editor = Join3DS({Chunk3DS(0x3D3E, {3, 0, 0, 0}), material, ObjectChunk3DS("t", mesh)});
  Bytes3DS main = Chunk3DS(0x4D4D, Join3DS({VersionChunk3DS(3), Chunk3DS(0x3D3D, editor),
                                            Chunk3DS(0xB000, Bytes3DS(40, 0x41))}));

  Model3DS expected, model;
  Parse(plain, expected);
  Parse3DSResult result = Parse(main, model);
  EXPECT_FALSE(result.damaged) << result.fault;
  EXPECT_EQ(model.vertices, expected.vertices);
  EXPECT_EQ(model.faces, expected.faces);
  EXPECT_EQ(model.texCoords, expected.texCoords);
}

TEST(Model3DS, VersionAboveThreeWarnsOnceAndStillLoads) {
  struct Case {
    int64_t version;
    bool warns;
  };
  for (Case c : {Case{3, false}, Case{4, true}, Case{-1, false}, Case{0xFFFFFFFF, true}}) {
    Model3DS model;
    std::vector<std::string> boxes =
        LoadThroughFile(File3DS(Triangle("t", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}), c.version), model);
    std::vector<std::string> expected;
    if (c.warns) expected.push_back(kVersionWarning);
    EXPECT_EQ(boxes, expected) << "version " << c.version;
    EXPECT_EQ(model.faceCount, 1) << "version " << c.version;
  }
}

TEST(Model3DS, LoadingReplacesThePreviousModel) {
  Model3DS model;
  LoadThroughFile(File3DS(Triangle("a", {0, 0, 0}, {1, 0, 0}, {0, 1, 0})), model);
  std::vector<std::string> boxes =
      LoadThroughFile(File3DS(Triangle("b", {5, 5, 5}, {6, 5, 5}, {5, 6, 5})), model);
  EXPECT_TRUE(boxes.empty());
  ASSERT_EQ(model.vertexCount, 3);
  EXPECT_EQ(model.vertices[0], (Vertex{5, 5, -5}));
  EXPECT_EQ(model.faceCount, 1);
}

// Each broken file shows the load error once, keeps what came before the
// fault and never reads what follows it in the same parent.
TEST(Model3DS, DamagedChunksStopTheirBranchWithTheLoadError) {
  Bytes3DS good = Triangle("good", {0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  Bytes3DS later = Triangle("later", {5, 0, 0}, {6, 0, 0}, {5, 1, 0});
  Bytes3DS vertexBody = {2, 0};  // claims two vertices, holds one
  vertexBody.resize(2 + 12, 0);
  struct Case {
    const char* what;
    Bytes3DS file;
    int faces;     // faces expected after the load
    int vertices;  // vertices expected after the load
  };
  const Case cases[] = {
      {"a child chunk of length 0", File3DS(Join3DS({good, Chunk3DS(0x1234, {}, 0), later})), 1, 3},
      {"a child chunk of length 5", File3DS(Join3DS({good, Chunk3DS(0x1234, {}, 5), later})), 1, 3},
      {"an object running past the editor",
       File3DS(Join3DS({good, Chunk3DS(0x4000, {'x', 0}, 4000)})), 1, 3},
      {"a vertex list holding fewer vertices than its count",
       File3DS(Join3DS({good, ObjectChunk3DS("v", Chunk3DS(0x4110, vertexBody))})), 1, 3},
      {"a face list shorter than its count",
       File3DS(ObjectChunk3DS("f", Join3DS({VertexListChunk3DS({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}),
                                            Chunk3DS(0x4120, {3, 0, 0, 0, 1, 0, 2, 0, 0, 0})}))),
       0, 3},
      {"a texture list shorter than its count",
       File3DS(ObjectChunk3DS(
           "t", Join3DS({VertexListChunk3DS({{0, 0, 0}}), Chunk3DS(0x4140, {9, 0})}))),
       0, 1},
      {"a version chunk without its number", Chunk3DS(0x4D4D, Chunk3DS(0x0002, {3, 0})), 0, 0},
      {"an object name without its end", File3DS(Join3DS({good, Chunk3DS(0x4000, {'a', 'b'})})), 1,
       3},
      {"a file cut inside its header", Bytes3DS{0x4D, 0x4D, 0x10}, 0, 0},
      {"an empty file", Bytes3DS{}, 0, 0},
  };
  for (const Case& c : cases) {
    Model3DS model;
    std::vector<std::string> boxes = LoadThroughFile(c.file, model);
    EXPECT_EQ(boxes, std::vector<std::string>{kLoadError}) << c.what;
    EXPECT_EQ(model.faceCount, c.faces) << c.what;
    EXPECT_EQ(model.vertexCount, c.vertices) << c.what;
    ExpectModelConsistent(model);
    Parse3DSResult result = Parse(c.file, model);
    EXPECT_TRUE(result.damaged) << c.what;
    EXPECT_FALSE(result.fault.empty()) << c.what;
  }
}

TEST(Model3DS, ATruncatedFileLoadsNothingAndReportsIt) {
  Bytes3DS file = File3DS(Triangle("t", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}));
  file.pop_back();
  Model3DS model;
  EXPECT_EQ(LoadThroughFile(file, model), std::vector<std::string>{kLoadError});
  EXPECT_EQ(model.vertexCount, 0);
}

TEST(Model3DS, AMissingFileShowsTheLoadErrorAndGivesAnEmptyModel) {
  TempGameFolder game;
  Model3DS model;
  model.vertices.push_back({1, 1, 1});
  model.vertexCount = 1;
  ClearMessageBoxLog();
  EXPECT_TRUE(LoadModel3DS(model, "model\\3ds\\none.3ds"));
  EXPECT_EQ(MessageBoxLog(), std::vector<std::string>{
                                 "3DS Loading Error: Error While loading model\\3ds\\none.3ds"});
  EXPECT_EQ(model.vertexCount, 0);
  EXPECT_TRUE(model.vertices.empty());
}

TEST(Model3DS, FacesNamingMissingVerticesAreDropped) {
  // The second object has three vertices (3..5 merged). Index 3 is past its
  // own list; 65534 + base 3 would wrap to 1 in 16-bit arithmetic and land on
  // a vertex of the first object.
  Bytes3DS first = Triangle("first", {0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  Bytes3DS second = ObjectChunk3DS(
      "second", Join3DS({VertexListChunk3DS({{10, 0, 0}, {11, 0, 0}, {10, 1, 0}}),
                         FaceListChunk3DS({{0, 1, 3}, {0, 1, 2}, {65534, 0, 1}, {2, 1, 0}})}));
  Model3DS model;
  std::vector<std::string> boxes = LoadThroughFile(File3DS(Join3DS({first, second})), model);
  EXPECT_TRUE(boxes.empty());
  ASSERT_EQ(model.faceCount, 3);
  EXPECT_EQ(model.faces[1], (std::array<uint16_t, 4>{3, 4, 5, 7}));
  EXPECT_EQ(model.faces[2], (std::array<uint16_t, 4>{5, 4, 3, 7}));
  Parse3DSResult result = Parse(File3DS(Join3DS({first, second})), model);
  EXPECT_EQ(result.droppedFaces, 2);
  EXPECT_FALSE(result.damaged);
}

TEST(Model3DS, MoreThan65535VerticesAreRefused) {
  std::vector<Vertex> full(65535, Vertex{1, 2, 3});
  Bytes3DS bigObject =
      ObjectChunk3DS("big", Join3DS({VertexListChunk3DS(full), FaceListChunk3DS({{0, 1, 65534}})}));

  Model3DS model;
  EXPECT_TRUE(LoadThroughFile(File3DS(bigObject), model).empty());
  EXPECT_EQ(model.vertexCount, 65535);
  EXPECT_EQ(model.faceCount, 1);

  Bytes3DS oneMore = File3DS(Join3DS({bigObject, Triangle("t", {0, 0, 0}, {1, 0, 0}, {0, 1, 0})}));
  EXPECT_EQ(LoadThroughFile(oneMore, model), std::vector<std::string>{kLoadError});
  EXPECT_EQ(model.vertexCount, 0);
  EXPECT_EQ(model.faceCount, 0);
  EXPECT_TRUE(Parse(oneMore, model).tooManyVertices);
}

TEST(Model3DS, DeepNestingIsCutOffInsteadOfExhaustingTheStack) {
  // 20000 main chunks, each holding the next, around one triangle object.
  Bytes3DS inner = Triangle("t", {0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  const size_t depth = 20000;
  Bytes3DS nested;
  for (size_t i = 0; i < depth; ++i) {
    Bytes3DS header = Chunk3DS(0x4D4D, {}, int64_t(6 * (depth - i) + inner.size()));
    nested.insert(nested.end(), header.begin(), header.end());
  }
  nested.insert(nested.end(), inner.begin(), inner.end());
  Model3DS model;
  Parse3DSResult result = Parse(nested, model);
  EXPECT_TRUE(result.damaged);
  EXPECT_EQ(model.faceCount, 0);
}

// Every cut of a sound file and thousands of random corruptions of it parse
// without reading outside the data (run under the address sanitizer to see
// that) and always leave a consistent model.
TEST(Model3DS, CutsAndCorruptionsNeverBreakTheParser) {
  Bytes3DS file = File3DS(Join3DS({Triangle("a", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}),
                                   Triangle("b", {0, 0, 1}, {1, 0, 1}, {0, 1, 1}),
                                   Chunk3DS(0xAFFF, Chunk3DS(0xA000, {'m', 0}))}));
  Model3DS model;
  for (size_t cut = 0; cut < file.size(); ++cut) {
    Bytes3DS part(file.begin(), file.begin() + cut);
    // A copy on the heap of exactly `cut` bytes, so an over-read is caught.
    Parse3DSResult result = Parse(part, model);
    EXPECT_TRUE(result.damaged) << "cut at " << cut;
    ExpectModelConsistent(model);
  }
  uint32_t state = 12345;
  auto next = [&state]() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  };
  for (int round = 0; round < 5000; ++round) {
    Bytes3DS broken = file;
    int changes = 1 + int(next() % 4);
    for (int i = 0; i < changes; ++i) broken[next() % broken.size()] = uint8_t(next());
    Parse(broken, model);
    ExpectModelConsistent(model);
  }
  for (int round = 0; round < 500; ++round) {
    Bytes3DS noise(next() % 200);
    for (uint8_t& b : noise) b = uint8_t(next());
    if (noise.size() >= 6 && round % 2 == 0) {
      noise[0] = 0x4D;  // a main chunk header over random contents
      noise[1] = 0x4D;
      for (int k = 0; k < 4; ++k) noise[2 + k] = uint8_t(noise.size() >> (8 * k));
    }
    Parse(noise, model);
    ExpectModelConsistent(model);
  }
}

}  // namespace
