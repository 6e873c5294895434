#include "terrain/mesh_grid.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "platform/core/game_object.h"
#include "terrain/array_utils.h"
#include "terrain/grid_line.h"

namespace tc {
namespace {

// Truncates towards zero; points beyond the 32-bit cell range saturate instead of being undefined.
std::int32_t TruncateToCell(float value) {
  // The largest 32-bit integer has no exact float, so the test is against 2^31 itself and includes
  // equality.
  constexpr float kLimit = 2147483648.0f;  // 2^31
  // NaN fails both range tests below and would reach the cast, where its result is undefined.
  if (std::isnan(value)) return std::numeric_limits<std::int32_t>::min();
  if (value >= kLimit) return std::numeric_limits<std::int32_t>::max();
  if (value <= -kLimit) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

template <class T>
Array2D<T> SavedSquare(const std::shared_ptr<const std::vector<T>>& flat, const char* name, std::int32_t gridSize) {
  if (!flat) throw std::invalid_argument(std::string("MeshGrid: the saved record has a map but no ") + name);
  Array2D<T> square = ArrayUtils::OneDimensionalArrayToTwoDimensionalArray(*flat);
  // A grid of size 64 needs 64 × 64 = 4096 values. The message multiplies in 64 bits because the
  // product passes the 32-bit range from size 46341 on.
  if (square.GetLength(0) != gridSize)
    throw std::invalid_argument("MeshGrid: the saved " + std::string(name) + " holds " + std::to_string(flat->size()) +
                                " values, a grid of size " + std::to_string(gridSize) + " needs " +
                                std::to_string(std::int64_t{gridSize} * gridSize));
  return square;
}

MeshGridData::Ints FlatInts(const Array2D<std::int32_t>& square) {
  return std::make_shared<const std::vector<std::int32_t>>(
      ArrayUtils::TwoDimensionalArrayToOneDimensionalArray(square));
}

MeshGridData::Floats FlatFloats(const Array2D<float>& square) {
  return std::make_shared<const std::vector<float>>(ArrayUtils::TwoDimensionalArrayToOneDimensionalArray(square));
}

}  // namespace

void MeshGrid::Configure(std::int32_t _gridSize, float _gridScale) {
  gridSize = _gridSize;
  gridScale = _gridScale;
  Generate();
}

void MeshGrid::Configure(std::int32_t _gridSize, float _gridScale, const MeshGridData& data) {
  gridSize = _gridSize;
  gridScale = _gridScale;
  Generate(data);
}

// An empty record has a null map, which is what selects the all-solid branch in GenerateGrid.
void MeshGrid::Generate() { Generate(MeshGridData{}); }

void MeshGrid::Generate(const MeshGridData& data) {
  GenerateGrid(data);
  GenerateMesh();
}

// A saved record must hold exactly gridSize × gridSize cells in each array; anything else would
// make digging read and write past the arrays, so it is refused with the array's name.
void MeshGrid::GenerateGrid(const MeshGridData& data) {
  if (data.map) {
    map = SavedSquare(data.map, "map", gridSize);
    xPercents = SavedSquare(data.xPercents, "xPercents", gridSize);
    yPercents = SavedSquare(data.yPercents, "yPercents", gridSize);
    metaPercents = SavedSquare(data.metaPercents, "metaPercents", gridSize);
    return;
  }
  map = Array2D<std::int32_t>(gridSize, gridSize, 1);
  xPercents = Array2D<float>(gridSize, gridSize, 0.0f);
  yPercents = Array2D<float>(gridSize, gridSize, 0.0f);
  metaPercents = Array2D<float>(gridSize, gridSize, 0.0f);
}

void MeshGrid::GenerateMesh() {
  if (!meshGenerator_) meshGenerator_ = gameObject().GetComponent<MeshGenerator>();
  if (!meshGenerator_) throw std::logic_error("MeshGrid \"" + gameObject().name() + "\" has no MeshGenerator");
  meshGenerator_->GenerateMesh(map, xPercents, yPercents, gridScale);
}

// In place: a cell changed earlier in a pass is already seen by the cells after it.
void MeshGrid::Smooth() {
  for (std::int32_t pass = 0; pass < smoothIteration; ++pass)
    for (std::int32_t gridY = 0; gridY < gridSize; ++gridY)
      for (std::int32_t gridX = 0; gridX < gridSize; ++gridX) {
        // A count equal to the threshold leaves the cell as it is. With a threshold of 4, a corner
        // cell turns solid in every pass, since five of its neighbours lie outside the grid and
        // count as walls.
        const std::int32_t walls = GetNeighbourWalls(gridX, gridY);
        if (walls > neighbourWallCount)
          map(gridX, gridY) = 1;
        else if (walls < neighbourWallCount)
          map(gridX, gridY) = 0;
      }
}

std::int32_t MeshGrid::GetNeighbourWalls(std::int32_t gridX, std::int32_t gridY) const {
  std::int32_t count = 0;
  for (std::int32_t neighbourY = gridY - 1; neighbourY <= gridY + 1; ++neighbourY)
    for (std::int32_t neighbourX = gridX - 1; neighbourX <= gridX + 1; ++neighbourX) {
      // The range test comes first because the map may only be indexed inside the grid. The cell
      // itself is skipped, so its own state never affects the count.
      if (!IsInMapRange(neighbourX, neighbourY))
        ++count;
      else if ((neighbourX != gridX || neighbourY != gridY) && map(neighbourX, neighbourY) == 1)
        ++count;
    }
  return count;
}

void MeshGrid::StrokeCentres(glm::vec3 previousPos, glm::vec3 hitPoint) {
  strokeCentres_.clear();
  const Coord hitTile = WorldPointToTile(hitPoint);
  // GetLine leaves out its end cell, so the hit cell is added here. It is then present once, even
  // when both points fall in the same cell and the line is empty.
  strokeCentres_.push_back(hitTile);
  const glm::vec3 offset = previousPos - hitPoint;
  // The limit applies to a squared length: points less than 1e-5 units apart count as a press
  // without movement and affect the hit cell alone.
  if (glm::dot(offset, offset) >= 1e-10f) GetLine(WorldPointToTile(previousPos), hitTile, strokeCentres_);
}

void MeshGrid::EditMesh(glm::vec3 previousPos, glm::vec3 hitPoint, std::int32_t radius) {
  Dig(previousPos, hitPoint, radius);
  GenerateMesh();
}

void MeshGrid::FillMesh(glm::vec3 previousPos, glm::vec3 hitPoint, std::int32_t radius) {
  Fill(previousPos, hitPoint, radius);
  GenerateMesh();
}

void MeshGrid::Dig(glm::vec3 previousPos, glm::vec3 hitPoint, std::int32_t radius) {
  StrokeCentres(previousPos, hitPoint);
  digField_.DrawCircles(Cells(), Lattice(), strokeCentres_, radius);
}

void MeshGrid::Fill(glm::vec3 previousPos, glm::vec3 hitPoint, std::int32_t radius) {
  StrokeCentres(previousPos, hitPoint);
  digField_.FillCircles(Cells(), Lattice(), strokeCentres_, radius);
}

MeshGridData MeshGrid::GetData() const {
  // Each array is built as a new vector, so later digging does not alter a record already handed
  // out.
  return MeshGridData(FlatInts(map), FlatFloats(xPercents), FlatFloats(yPercents), FlatFloats(metaPercents));
}

glm::vec3 MeshGrid::CoordToWorldPoint(Coord tile) const {
  const GridLattice lattice = Lattice();
  return glm::vec3(lattice.X(tile.tileX), lattice.origin.y, lattice.Z(tile.tileY));
}

MeshGrid::Coord MeshGrid::WorldPointToTile(glm::vec3 worldPoint) const {
  const glm::vec3 origin = transform().position();
  // Half the distance between the first and last cell centres. With 64 cells of 0.25 it is (16 -
  // 0.25) / 2 = 7.875, so the object's own position gives 7.875 / 0.25 = 31.5 and lands in tile 31
  // on both axes.
  const float a = (gridScale * static_cast<float>(gridSize) - gridScale) * 0.5f;
  return Coord(TruncateToCell((worldPoint.x - origin.x + a) / gridScale),
               TruncateToCell((worldPoint.z - origin.z + a) / gridScale));
}

GridLattice MeshGrid::Lattice() const { return GridLattice{gridSize, gridScale, transform().position()}; }

}  // namespace tc
