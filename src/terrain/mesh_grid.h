#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "terrain/array_2d.h"
#include "terrain/coord.h"
#include "terrain/dig_field.h"
#include "terrain/grid_cells.h"
#include "terrain/grid_lattice.h"
#include "terrain/mesh_generator.h"
#include "terrain/mesh_grid_data.h"

namespace tc {

// One square piece of diggable ground: gridSize × gridSize cells of side gridScale, centred on the
// object's position. It is built solid or from a saved record, dug by strokes of soft blobs, and
// rebuilds its meshes (through the MeshGenerator on the same object) after every build and dig.
class MeshGrid : public engine::Component {
 public:
  using Coord = tc::Coord;

  std::int32_t gridSize = 0;            // cells per side
  float gridScale = 0.0f;               // side of one cell in world units
  std::int32_t neighbourWallCount = 4;  // smoothing threshold (1..5)
  std::int32_t smoothIteration = 0;     // smoothing passes (0..8)
  Array2D<std::int32_t> map;            // 1 solid, 0 open, indexed [tileX, tileY]
  Array2D<float> xPercents;             // rim crossing towards +x, as a fraction of a cell side
  Array2D<float> yPercents;             // rim crossing towards +z
  Array2D<float> metaPercents;          // accumulated dig field; a cell opens at 1

  // ---- building
  // Sets size and scale, then builds all-solid cells and the mesh.
  void Configure(std::int32_t _gridSize, float _gridScale);
  // Sets size and scale, then builds the cells from the saved record and the mesh.
  void Configure(std::int32_t _gridSize, float _gridScale, const MeshGridData& data);
  // Rebuilds all-solid cells and the mesh at the current size and scale.
  void Generate();
  // Rebuilds the cells from the saved record and the mesh at the current size and scale.
  void Generate(const MeshGridData& data);
  // The four arrays from the record, or all solid when its map is absent.
  void GenerateGrid(const MeshGridData& data);
  // Rebuilds the meshes from the current cells.
  void GenerateMesh();
  // Runs the smoothing passes over the map (the mesh is not rebuilt).
  void Smooth();
  // Solid neighbours of a cell, counting the outside of the grid as solid (0..8).
  std::int32_t GetNeighbourWalls(std::int32_t gridX, std::int32_t gridY) const;
  // Whether the cell lies inside the grid.
  bool IsInMapRange(std::int32_t x, std::int32_t y) const { return x >= 0 && x < gridSize && y >= 0 && y < gridSize; }

  // ---- digging
  // One dig stroke from previousPos to hitPoint (world points), radius in cells; rebuilds the mesh once.
  void EditMesh(glm::vec3 previousPos, glm::vec3 hitPoint, std::int32_t radius);
  // The inverse of EditMesh along the same stroke: raises the ground back.
  void FillMesh(glm::vec3 previousPos, glm::vec3 hitPoint, std::int32_t radius);
  // EditMesh and FillMesh without the mesh rebuild, for a caller that settles the seams between
  // grids first (call GenerateMesh after).
  void Dig(glm::vec3 previousPos, glm::vec3 hitPoint, std::int32_t radius);
  void Fill(glm::vec3 previousPos, glm::vec3 hitPoint, std::int32_t radius);
  // The grid's current state in flat form.
  MeshGridData GetData() const;
  // World position of a cell's centre.
  glm::vec3 CoordToWorldPoint(Coord tile) const;
  // The cell a world point falls in (cells outside the grid when it lies outside); public for
  // authoring tools and tests.
  Coord WorldPointToTile(glm::vec3 worldPoint) const;

 private:
  GridLattice Lattice() const;
  void StrokeCentres(glm::vec3 previousPos, glm::vec3 hitPoint);
  GridCells Cells() { return GridCells{map, xPercents, yPercents, metaPercents}; }

  engine::Ref<MeshGenerator> meshGenerator_;
  DigField digField_;
  std::vector<Coord> strokeCentres_;  // reused by every stroke
};

}  // namespace tc
