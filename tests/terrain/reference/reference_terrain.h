#pragma once
#include <vector>

#include "terrain/reference/reference_mesh_grid.h"

namespace tcref {

// The terrain generator's layout and stroke routing, written plainly over reference grids.
class ReferenceTerrain {
 public:
  ReferenceTerrain(int xSubdivisions, int ySubdivisions, int gridSize, float gridScale);
  void EditMeshGrids(glm::vec3 previousPos, glm::vec3 hitPoint, int radius);
  const std::vector<ReferenceMeshGrid>& grids() const { return meshGrids; }

 private:
  bool IsCandidate(int meshGridIndex, glm::vec3 hitPoint, int radius) const;

  int gridSize;
  float gridScale;
  std::vector<ReferenceMeshGrid> meshGrids;
};

}  // namespace tcref
