#pragma once
#include <vector>

#include "platform/core/math.h"
#include "terrain/coord.h"
#include "terrain/mesh_grid_data.h"
#include "terrain/reference/reference_mesh_generator.h"

namespace tcref {

using tc::Coord;

// A grid's cells and its dig field written as plainly as they are described: nested arrays, one
// field evaluation (two floating-point powers) per cell and blob, the crossings after every blob.
class ReferenceMeshGrid {
 public:
  int gridSize = 0;
  float gridScale = 0.0f;
  glm::vec3 position{0.0f};  // the grid object's world position
  std::vector<std::vector<int>> map;
  std::vector<std::vector<float>> xPercents;
  std::vector<std::vector<float>> yPercents;
  std::vector<std::vector<float>> metaPercents;

  // Size, scale, cells from the record (solid when its map is absent) and the mesh.
  void Configure(int _gridSize, float _gridScale, const tc::MeshGridData& data);
  void GenerateMesh();
  void EditMesh(glm::vec3 previousPos, glm::vec3 hitPoint, int radius);
  void DrawCircle(Coord c, int radius);
  glm::vec3 CoordToWorldPoint(Coord tile) const;
  Coord WorldPointToTile(glm::vec3 worldPoint) const;
  static std::vector<Coord> GetLine(Coord from, Coord to);
  const ReferenceMesh& mesh() const { return meshGenerator_.result(); }

 private:
  float GetMetaPercent(glm::vec2 newMetaCirclePos, glm::vec2 tilePos, float r);
  bool IsInMapRange(int x, int y) const { return x >= 0 && x < gridSize && y >= 0 && y < gridSize; }

  float metaExponent = 4.0f;
  float metaPercent = 0.0f;
  float topFraction = 0.0f;
  float botFraction = 0.0f;
  float botFractionBis = 0.0f;
  ReferenceMeshGenerator meshGenerator_;
};

}  // namespace tcref
