#pragma once
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace tc {

// The saved state of one grid: its four cell arrays in flat form, cell (x, y) at x * gridSize + y.
// The record shares its arrays: copying it copies the references, never the values. An absent map
// means there is no saved state and the grid starts solid.
struct MeshGridData {
  using Ints = std::shared_ptr<const std::vector<std::int32_t>>;
  using Floats = std::shared_ptr<const std::vector<float>>;

  Ints map;             // 1 solid ground, 0 dug open
  Floats xPercents;     // rim crossing along +x, as a fraction of the cell side
  Floats yPercents;     // rim crossing along +z
  Floats metaPercents;  // accumulated dig field; a cell opens once it reaches 1

  MeshGridData() = default;
  MeshGridData(Ints _map, Floats _xPercents, Floats _yPercents, Floats _metaPercents)
      : map(std::move(_map)),
        xPercents(std::move(_xPercents)),
        yPercents(std::move(_yPercents)),
        metaPercents(std::move(_metaPercents)) {}
};

}  // namespace tc
