// The 3DS models of the game folder, read through the game's own parser.
//
// Beyond "does it load", each model must be a usable mesh: faces, a texture
// coordinate per vertex, every edge shared by a face on each side (closed),
// and faces wound counter-clockwise seen from outside (a positive volume),
// which the game's lighting of models relies on.
#include <array>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "assets/model3ds.h"
#include "platform/files.h"
#include "tools/check/check.h"

namespace {

// Weld vertices by exact position (texture seams repeat a position), then
// every directed edge must be matched by as many edges the other way.
bool IsClosed(const Model3DS& model) {
  std::map<std::array<uint32_t, 3>, uint32_t> ids;
  std::vector<uint32_t> welded(model.vertices.size());
  for (size_t i = 0; i < model.vertices.size(); ++i) {
    float xyz[3] = {model.vertices[i][0] + 0.0f, model.vertices[i][1] + 0.0f,
                    model.vertices[i][2] + 0.0f};
    std::array<uint32_t, 3> key;
    std::memcpy(key.data(), xyz, sizeof key);
    welded[i] = ids.emplace(key, uint32_t(ids.size())).first->second;
  }
  std::map<std::pair<uint32_t, uint32_t>, int> edges;
  for (const auto& face : model.faces)
    for (int k = 0; k < 3; ++k) {
      uint32_t a = welded[face[k]], b = welded[face[(k + 1) % 3]];
      if (a != b) ++edges[{a, b}];
    }
  for (const auto& [edge, count] : edges) {
    auto back = edges.find({edge.second, edge.first});
    if (back == edges.end() || back->second != count) return false;
  }
  return true;
}

double SignedVolume(const Model3DS& model) {
  double volume = 0;
  for (const auto& face : model.faces) {
    const auto& a = model.vertices[face[0]];
    const auto& b = model.vertices[face[1]];
    const auto& c = model.vertices[face[2]];
    double cross[3] = {double(b[1]) * c[2] - double(b[2]) * c[1],
                       double(b[2]) * c[0] - double(b[0]) * c[2],
                       double(b[0]) * c[1] - double(b[1]) * c[0]};
    volume += (a[0] * cross[0] + a[1] * cross[1] + a[2] * cross[2]) / 6.0;
  }
  return volume;
}

void CheckModel(CheckReport& report, const std::string& path) {
  ++report.filesChecked;
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(path, bytes)) {
    report.Problem(path, "missing");
    return;
  }
  Model3DS model;
  Parse3DSResult result = ParseModel3DS(bytes.data(), bytes.size(), model);
  if (result.damaged) report.Problem(path, "damaged: " + result.fault);
  if (result.laterVersion) report.Problem(path, "version above 3");
  if (result.tooManyVertices) report.Problem(path, "more than 65535 vertices");
  if (result.droppedFaces > 0)
    report.Problem(
        path, std::to_string(result.droppedFaces) + " faces name vertices outside the vertex list");
  if (model.faceCount == 0) {
    report.Problem(path, "no faces");
    return;
  }
  if (model.texCoordCount != model.vertexCount)
    report.Problem(path, std::to_string(model.texCoordCount) + " texture coordinates for " +
                             std::to_string(model.vertexCount) + " vertices");
  if (!IsClosed(model)) report.Problem(path, "the mesh is not closed");
  if (SignedVolume(model) <= 0)
    report.Problem(path, "faces are wound inwards (clockwise seen from outside)");
}

}  // namespace

void CheckModels(CheckReport& report) {
  std::vector<std::string> paths = {"model\\3ds\\asteroid.3ds"};
  for (int ship = 0; ship < 7; ++ship)
    paths.push_back("model\\3ds\\ship\\ship" + std::to_string(ship) + ".3ds");
  // Any further models beside them are checked too.
  for (const char* folder : {"model\\3ds", "model\\3ds\\ship"})
    for (const std::string& name : FindFiles(folder, "*.3ds")) {
      std::string path = std::string(folder) + "\\" + name;
      bool known = false;
      for (const std::string& p : paths) known = known || ResolvePath(p) == ResolvePath(path);
      if (!known) paths.push_back(path);
    }
  for (const std::string& path : paths) CheckModel(report, path);
}
