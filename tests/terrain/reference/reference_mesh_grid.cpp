/*
 * Keeps the cells of one grid together with a dig field that adds up over all strokes, and
 * rebuilds the mesh from them. EditMesh converts world points to tiles, draws a blob at the hit
 * and along the path to it, and generates the mesh once at the end. Each blob opens cells, raises
 * the field and then moves the edge fractions, in that order, because the fractions are read from
 * the raised field.
 */
#include "terrain/reference/reference_mesh_grid.h"

#include <cmath>
#include <cstdlib>

namespace tcref {
namespace {

// The side is the root of the length, so the input should hold a square number of values: nine
// give side 3, with flat[5] at [1][2].
template <class T>
std::vector<std::vector<T>> ToSquare(const std::vector<T>& flat) {
  const int side = static_cast<int>(std::sqrt(static_cast<float>(flat.size())));
  std::vector<std::vector<T>> square(side, std::vector<T>(side));
  for (int i = 0; i < side; ++i)
    for (int j = 0; j < side; ++j) square[i][j] = flat[i * side + j];
  return square;
}

float Clamp01(float value) {
  if (value < 0.0f) return 0.0f;
  if (value > 1.0f) return 1.0f;
  return value;
}

int Sign(int value) { return (value > 0) - (value < 0); }

}  // namespace

void ReferenceMeshGrid::Configure(int _gridSize, float _gridScale, const tc::MeshGridData& data) {
  gridSize = _gridSize;
  gridScale = _gridScale;
  // The map alone decides whether the record is used, so the other three arrays must be present
  // with it. Their lengths set the side, which has to match gridSize.
  if (data.map) {
    map = ToSquare(*data.map);
    xPercents = ToSquare(*data.xPercents);
    yPercents = ToSquare(*data.yPercents);
    metaPercents = ToSquare(*data.metaPercents);
  } else {
    map.assign(gridSize, std::vector<int>(gridSize, 1));
    xPercents.assign(gridSize, std::vector<float>(gridSize, 0.0f));
    yPercents.assign(gridSize, std::vector<float>(gridSize, 0.0f));
    metaPercents.assign(gridSize, std::vector<float>(gridSize, 0.0f));
  }
  GenerateMesh();
}

void ReferenceMeshGrid::GenerateMesh() { meshGenerator_.GenerateMesh(map, xPercents, yPercents, gridScale); }

void ReferenceMeshGrid::EditMesh(glm::vec3 previousPos, glm::vec3 hitPoint, int radius) {
  DrawCircle(WorldPointToTile(hitPoint), radius);
  const glm::vec3 difference = previousPos - hitPoint;
  const float squaredDistance = difference.x * difference.x + difference.y * difference.y + difference.z * difference.z;
  // The line leaves out its last cell, and that is the hit already drawn above. A stroke that did
  // not move adds only that one blob.
  if (squaredDistance >= 1e-10f) {
    for (const Coord& cell : GetLine(WorldPointToTile(previousPos), WorldPointToTile(hitPoint)))
      DrawCircle(cell, radius);
  }
  GenerateMesh();
}

void ReferenceMeshGrid::DrawCircle(Coord c, int radius) {
  const glm::vec3 centre = CoordToWorldPoint(c);
  const glm::vec2 newMetaCirclePos(centre.x, centre.z);
  const float r = gridScale * radius;
  for (int i = -radius; i <= radius; ++i) {
    for (int j = -radius; j <= radius; ++j) {
      if (i * i + j * j <= radius * radius) {
        const int drawX = c.tileX + i;
        const int drawY = c.tileY + j;
        if (IsInMapRange(drawX, drawY)) map[drawX][drawY] = 0;
      }
    }
  }
  for (int x = 0; x < gridSize; ++x) {
    for (int y = 0; y < gridSize; ++y) {
      const glm::vec3 tile = CoordToWorldPoint(Coord(x, y));
      metaPercents[x][y] += GetMetaPercent(newMetaCirclePos, glm::vec2(tile.x, tile.z), r);
      // Contributions add up, so two blobs giving a cell 0.6 each open it at 1.2 though neither
      // would alone.
      if (metaPercents[x][y] >= 1.0f) map[x][y] = 0;
    }
  }
  // Finds where the field crosses 1 between neighbouring cells: values 2 and 0.5 put it at 1 /
  // 1.5, about 0.67 of the way, on either axis. Equal neighbours have no crossing and keep their
  // old fraction.
  for (int x = 0; x < gridSize - 1; ++x) {
    for (int y = 0; y < gridSize - 1; ++y) {
      const float d = metaPercents[x][y] - metaPercents[x][y + 1];
      const float t = Clamp01(1.0f - (1.0f - metaPercents[x][y + 1]) / d);
      if (d != 0.0f) yPercents[x][y] = t;
      const float d2 = metaPercents[x + 1][y] - metaPercents[x][y];
      const float t2 = Clamp01((1.0f - metaPercents[x][y]) / d2);
      if (d2 != 0.0f) xPercents[x][y] = t2;
    }
  }
}

// Falls off with the fourth power: with r = 2, a tile 2 away along one axis gets 1 and one 4 away
// gets 16 / 256 = 0.0625. The centre itself is set to 1 to avoid dividing by zero.
float ReferenceMeshGrid::GetMetaPercent(glm::vec2 newMetaCirclePos, glm::vec2 tilePos, float r) {
  metaPercent = 0.0f;
  topFraction = std::pow(r, metaExponent);
  botFraction = std::pow(tilePos.x - newMetaCirclePos.x, metaExponent);
  botFractionBis = std::pow(tilePos.y - newMetaCirclePos.y, metaExponent);
  if (botFractionBis == 0.0f && botFraction == 0.0f)
    metaPercent += 1.0f;
  else
    metaPercent += topFraction / (botFractionBis + botFraction);
  return metaPercent;
}

glm::vec3 ReferenceMeshGrid::CoordToWorldPoint(Coord tile) const {
  const float s = gridScale;
  const float gs = static_cast<float>(gridSize);
  return glm::vec3(0.5f * s + (s * static_cast<float>(tile.tileX) + (-0.5f * s * gs)) + position.x, position.y,
                   0.5f * s + (s * static_cast<float>(tile.tileY) + (-0.5f * s * gs)) + position.z);
}

// Inverse of CoordToWorldPoint at the cell centres; between two centres the cast drops the
// fraction. The result may lie outside the grid, which DrawCircle checks per cell.
Coord ReferenceMeshGrid::WorldPointToTile(glm::vec3 worldPoint) const {
  const float a = (gridScale * gridSize - gridScale) * 0.5f;
  return Coord(static_cast<int>((worldPoint.x - position.x + a) / gridScale),
               static_cast<int>((worldPoint.z - position.z + a) / gridScale));
}

// Steps along the longer axis and moves sideways whenever the accumulator fills. From (0, 0) to
// (4, 2) it gives (0, 0), (1, 1), (2, 1), (3, 2), without the end.
std::vector<Coord> ReferenceMeshGrid::GetLine(Coord from, Coord to) {
  std::vector<Coord> line;
  int x = from.tileX;
  int y = from.tileY;
  const int dx = to.tileX - from.tileX;
  const int dy = to.tileY - from.tileY;
  bool inverted = false;
  int step = Sign(dx);
  int gradientStep = Sign(dy);
  int longest = std::abs(dx);
  int shortest = std::abs(dy);
  if (longest < shortest) {
    inverted = true;
    longest = std::abs(dy);
    shortest = std::abs(dx);
    step = Sign(dy);
    gradientStep = Sign(dx);
  }
  int gradientAccumulation = longest / 2;
  for (int i = 0; i < longest; ++i) {
    line.emplace_back(x, y);
    if (inverted)
      y += step;
    else
      x += step;
    gradientAccumulation += shortest;
    if (gradientAccumulation >= longest) {
      if (inverted)
        x += gradientStep;
      else
        y += gradientStep;
      gradientAccumulation -= longest;
    }
  }
  return line;
}

}  // namespace tcref
