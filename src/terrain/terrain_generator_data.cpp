#include "terrain/terrain_generator_data.h"

namespace tc {

// Passes on each record's four arrays through the constructor, giving a new list in the same
// order.
std::vector<MeshGridData> TerrainGeneratorData::GetMeshGridDatasCopy() const {
  std::vector<MeshGridData> copies;
  copies.reserve(meshGridsDatas.size());
  for (const MeshGridData& record : meshGridsDatas)
    copies.emplace_back(record.map, record.xPercents, record.yPercents, record.metaPercents);
  return copies;
}

}  // namespace tc
