#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace tctool {

// One dig stroke from the command line: EditMesh((PX, 0, PZ), (HX, 0, HZ), R).
struct DigStroke {
  glm::vec3 previousPos{0.0f};
  glm::vec3 hitPoint{0.0f};
  std::int32_t radius = 0;
};

// `mesh`: one grid at the world origin, built solid or from a saved record, then dug.
struct MeshRequest {
  std::int32_t size = 0;
  float scale = 0.0f;
  std::optional<std::string> dataFile;
  std::vector<DigStroke> digs;
  bool full = false;  // add every position, index, texture coordinate and cell
};

// `layout`: the grid centres of a terrain and, with a hit, the grids a stroke there reaches.
struct LayoutRequest {
  std::int32_t xSubdivisions = 0;
  std::int32_t ySubdivisions = 0;
  std::int32_t size = 0;
  float scale = 0.0f;
  std::optional<glm::vec3> hitPoint;
  std::int32_t radius = 0;
};

}  // namespace tctool
