#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/mesh.h"

// The dug arena of the physics benchmarks, laid out like a level: 3 × 6 grids of 64 × 64 cells of
// 0.25 units, solid ground with one long dug arena down the middle, and per grid a wall mesh as
// the terrain builds it (a double-sided band 0.5 deep along every solid edge, the grid's rim
// included). Soldiers start at the near end, enemies wait further on.
namespace arena {

inline constexpr int kGridsX = 3;
inline constexpr int kGridsZ = 6;
inline constexpr int kCells = 64;
inline constexpr float kCell = 0.25f;
inline constexpr float kGridSide = kCells * kCell;
inline constexpr float kFloorTop = -0.5f;

// Layers as the game uses them.
inline constexpr int kFloorLayer = 0;
inline constexpr int kTerrainLayer = 8;
inline constexpr int kSoldierLayer = 9;
inline constexpr int kEnemyLayer = 10;

// Body sizes: capsules standing on the floor.
inline constexpr float kSoldierRadius = 0.15f;
inline constexpr float kSoldierHeight = 0.6f;
inline constexpr float kEnemyRadius = 0.2f;
inline constexpr float kEnemyHeight = 0.8f;

glm::vec3 GridCentre(int gx, int gz);
// Cells open where the arena is dug: |x| < 6 and 2 < z < 94.
bool IsDug(glm::vec3 world);
// The wall mesh of one grid in grid-local coordinates; an optional hole (a dig) opens cells
// within the radius of the given world point.
std::shared_ptr<engine::Mesh> WallMesh(int gx, int gz, glm::vec3 holeCentre = glm::vec3(1e9f), float holeRadius = 0);

std::vector<glm::vec3> SoldierStarts(int count);
std::vector<glm::vec3> EnemyStarts(int count);

}  // namespace arena
