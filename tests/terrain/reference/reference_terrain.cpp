/*
 * Lays reference grids out in columns along x and rows along z, then passes each stroke to the
 * grids near its hit point. Every grid that accepts a stroke digs and rebuilds on its own, so
 * neighbours agree along their common border only if both are chosen.
 */
#include "terrain/reference/reference_terrain.h"

#include <cmath>

namespace tcref {

ReferenceTerrain::ReferenceTerrain(int xSubdivisions, int ySubdivisions, int _gridSize, float _gridScale)
    : gridSize(_gridSize), gridScale(_gridScale) {
  // One cell less than the full width, so border cells coincide: three cells of size 1 give a step
  // of 2, and centres -1 to 1 meet 1 to 3.
  const float step = gridScale * gridSize - gridScale;
  const glm::vec3 origin = glm::vec3(-1, 0, 0) * step * 0.5f * static_cast<float>(xSubdivisions - 1);
  meshGrids.resize(static_cast<size_t>(xSubdivisions) * ySubdivisions);
  for (int i = 0; i < xSubdivisions; ++i) {
    for (int j = 0; j < ySubdivisions; ++j) {
      ReferenceMeshGrid& grid = meshGrids[i * ySubdivisions + j];
      grid.position = origin + step * (glm::vec3(1, 0, 0) * static_cast<float>(i)) +
                      step * (glm::vec3(0, 0, 1) * static_cast<float>(j));
      grid.Configure(gridSize, gridScale, tc::MeshGridData{});
    }
  }
}

void ReferenceTerrain::EditMeshGrids(glm::vec3 previousPos, glm::vec3 hitPoint, int radius) {
  for (int i = 0; i < static_cast<int>(meshGrids.size()); ++i)
    if (IsCandidate(i, hitPoint, radius)) meshGrids[i].EditMesh(previousPos, hitPoint, radius);
}

// Moves the hit point radius cells towards the grid's centre, then accepts it within one and a
// half grid widths on each axis.
bool ReferenceTerrain::IsCandidate(int meshGridIndex, glm::vec3 hitPoint, int radius) const {
  const glm::vec3 position = meshGrids[meshGridIndex].position;
  glm::vec3 direction(position.x - hitPoint.x, 0, position.z - hitPoint.z);
  const float magnitude = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
  direction = magnitude > 1e-5f ? direction / magnitude : glm::vec3(0.0f);
  const glm::vec3 probe = hitPoint + gridScale * (direction * static_cast<float>(radius));
  const float half = gridScale * gridSize * 1.5f;
  return position.x - half <= probe.x && probe.x <= position.x + half && position.z - half <= probe.z &&
         probe.z <= position.z + half;
}

}  // namespace tcref
