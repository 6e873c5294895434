// A level's terrain records as the terrain reader decodes them (base64 arrays included).
#include "fuzz_input.h"
#include "terrain/terrain_data_error.h"
#include "terrain/terrain_json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    tc::TerrainGeneratorDataFromJson(engine::ParseJson(fuzz::Text(data, size)));
  } catch (const engine::JsonError&) {
  } catch (const tc::TerrainDataError&) {
  }
  return 0;
}
