#include "terrain/terrain_file.h"

#include <fstream>
#include <sstream>

#include "platform/core/atomic_file.h"
#include "platform/core/json.h"
#include "terrain/terrain_data_error.h"
#include "terrain/terrain_json.h"

namespace tc {
namespace {

engine::Json ReadJson(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw TerrainDataError(path.string() + ": cannot be opened");
  std::stringstream text;
  text << in.rdbuf();
  try {
    return engine::ParseJson(text.str());
  } catch (const engine::JsonError& error) {
    throw TerrainDataError(path.string() + ": not valid JSON: " + error.what());
  }
}

template <class Read>
auto ReadFile(const std::filesystem::path& path, Read read) {
  // Stays outside the try block because ReadJson already puts the path in its messages; inside,
  // the path would appear twice.
  const engine::Json json = ReadJson(path);
  try {
    return read(json);
  } catch (const TerrainDataError& error) {
    throw TerrainDataError(path.string() + ": " + error.what());
  }
}

void WriteJson(const std::filesystem::path& path, const engine::Json& json) {
  std::string error;
  if (!engine::WriteFileAtomically(path, json.dump(1) + "\n", true, error))
    throw TerrainDataError(path.string() + ": cannot be written (" + error + ")");
}

}  // namespace

TerrainGeneratorData LoadTerrainFile(const std::filesystem::path& path) {
  return ReadFile(path, [](const engine::Json& json) { return TerrainGeneratorDataFromJson(json); });
}

void SaveTerrainFile(const std::filesystem::path& path, const TerrainGeneratorData& data) {
  WriteJson(path, TerrainGeneratorDataToJson(data));
}

MeshGridData LoadMeshGridDataFile(const std::filesystem::path& path, std::int32_t gridSize) {
  return ReadFile(path, [gridSize](const engine::Json& json) { return MeshGridDataFromJson(json, gridSize); });
}

void SaveMeshGridDataFile(const std::filesystem::path& path, const MeshGridData& record) {
  WriteJson(path, MeshGridDataToJson(record));
}

}  // namespace tc
