/*
 * Checks that terrain survives storage, first as base64 text for the flat arrays, then as JSON,
 * then as files on disk. Good data goes out through the encoders or savers, comes back through the
 * decoders or loaders and must return unchanged; damaged data must raise an exception whose
 * message names what is wrong and where. SmallTerrain supplies the sample that several tests save,
 * embed or spoil. The last test goes further and digs on in a restored grid, since equal arrays
 * alone would not show that a loaded grid behaves like the one it came from.
 */
#include "terrain/terrain_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "terrain/base64.h"
#include "terrain/stored_arrays.h"
#include "terrain/terrain_data_error.h"
#include "terrain/terrain_json.h"
#include "terrain_test_world.h"

using engine::Json;
using testing::HasSubstr;

namespace {

// Two grids of 2 × 2 cells: one saved with awkward floats, one without saved state.
tc::TerrainGeneratorData SmallTerrain() {
  tc::TerrainGeneratorData data;
  // One subdivision by two gives 1 × 2 = 2 grids, so two records follow, and a grid size of 2 asks
  // for 2 × 2 = 4 values in each flat array.
  data.terrainSettings = tc::TerrainSettings(1, 2, 2, 0.3f);
  // 1/3 has no finite binary form and 1e-38f lies below the smallest normal float, so a format
  // that drops digits would be caught. The xPercents stay between 0 and 1, as the loader refuses
  // 1.5 there, whereas metaPercents may go far above 1.
  data.meshGridsDatas.push_back(tctest::Record({1, 0, 0, 1}, {0.0f, 1.0f / 3.0f, 1e-38f, 1.0f},
                                               {0.1f, 0.2f, 0.7f, 0.999999f}, {0.0f, 1.5f, 81.0f / 82.0f, 1e30f}));
  data.meshGridsDatas.emplace_back();
  return data;
}

// The process id keeps test processes that run side by side out of each other's files; the name
// does the same for tests within one process.
std::filesystem::path TempFile(const std::string& name) {
  return std::filesystem::temp_directory_path() / ("tc_terrain_" + std::to_string(::getpid()) + "_" + name);
}

TEST(StoredArrays, ValuesAreLittleEndianThirtyTwoBitsInBase64) {
  // 1 becomes the bytes 01 00 00 00 and -2 becomes FE FF FF FF. Eight bytes leave a remainder of
  // two after groups of three, hence the single '=' at the end.
  EXPECT_EQ(tc::EncodeStoredInts({1, -2}), "AQAAAP7///8=");
  EXPECT_EQ(tc::EncodeStoredFloats({1.0f}), "AACAPw==");
  EXPECT_EQ(tc::DecodeStoredInts("AQAAAP7///8="), (std::vector<std::int32_t>{1, -2}));
  const std::vector<std::uint8_t> bytes = {0, 1, 2, 253, 254, 255, 7};
  // Lengths 0 to 7 cover the empty input and every remainder modulo 3, so endings with no, one and
  // two '=' are all exercised.
  for (size_t n = 0; n <= bytes.size(); ++n) {
    const std::vector<std::uint8_t> prefix(bytes.begin(), bytes.begin() + static_cast<long>(n));
    EXPECT_EQ(tc::DecodeBase64(tc::EncodeBase64(prefix)), prefix);
  }
}

// One case for each way the text can fail: 11 characters, a character outside the alphabet,
// padding before the end, and sound base64 that yields 5 bytes, which is one 32-bit value and a
// stray byte.
TEST(StoredArrays, DamagedTextIsRefusedWithWhatAndWhere) {
  const struct {
    const char* text;
    const char* problem;
  } cases[] = {
      {"AQAAAP7///8", "not a multiple of 4"},
      {"AQAA*P7///8=", "'*' at offset 4"},
      {"AQ=AAAAA", "'=' at offset 2"},
      {"AQAAAAE=", "not whole 32-bit values"},
  };
  for (const auto& c : cases)
    EXPECT_THAT([&] { tc::DecodeStoredInts(c.text); },
                testing::ThrowsMessage<std::invalid_argument>(HasSubstr(c.problem)))
        << c.text;
}

TEST(TerrainFile, SavingThenLoadingGivesIdenticalArrays) {
  const tc::TerrainGeneratorData data = SmallTerrain();
  const auto path = TempFile("round_trip.json");
  tc::SaveTerrainFile(path, data);
  const tc::TerrainGeneratorData loaded = tc::LoadTerrainFile(path);
  // Removed before the checks, because a failing ASSERT returns at once and would leave the file
  // behind.
  std::filesystem::remove(path);
  EXPECT_EQ(loaded.terrainSettings, data.terrainSettings);
  ASSERT_EQ(loaded.meshGridsDatas.size(), 2u);
  const tc::MeshGridData& saved = loaded.meshGridsDatas[0];
  EXPECT_EQ(*saved.map, *data.meshGridsDatas[0].map);
  for (auto [a, b] : {std::pair{saved.xPercents, data.meshGridsDatas[0].xPercents},
                      std::pair{saved.yPercents, data.meshGridsDatas[0].yPercents},
                      std::pair{saved.metaPercents, data.meshGridsDatas[0].metaPercents}}) {
    ASSERT_EQ(a->size(), b->size());
    // Comparing bit patterns is stricter than comparing floats, which would let 0.0 pass for -0.0.
    for (size_t i = 0; i < a->size(); ++i)
      EXPECT_EQ(std::bit_cast<std::uint32_t>((*a)[i]), std::bit_cast<std::uint32_t>((*b)[i]));
  }
  // A grid without saved state must come back with a null map, not with an array of zeros.
  EXPECT_FALSE(loaded.meshGridsDatas[1].map);
}

TEST(TerrainFile, ALevelEmbedsTheTerrainAsAJsonObject) {
  const Json level = {{"name", "level 3"}, {"terrain", tc::TerrainGeneratorDataToJson(SmallTerrain())}};
  // The second argument is put in front of field names in error messages, so a fault inside a
  // level is reported by its full path.
  const tc::TerrainGeneratorData loaded = tc::TerrainGeneratorDataFromJson(level.at("terrain"), "terrain.");
  EXPECT_EQ(loaded.terrainSettings.gridScale, 0.3f);
  Json broken = level;
  // Once a record has a map, the other arrays are required too; a record lacking just one of them
  // is refused rather than filled in.
  broken["terrain"]["meshGridsDatas"][0].erase("yPercents");
  EXPECT_THAT([&] { tc::TerrainGeneratorDataFromJson(broken.at("terrain"), "terrain."); },
              testing::ThrowsMessage<tc::TerrainDataError>(
                  "terrain.meshGridsDatas[0].yPercents: missing while map is present"));
}

// Each damage, applied to a good terrain, and the start of the message that names it.
TEST(TerrainFile, EveryDamagedFieldIsNamed) {
  const Json good = tc::TerrainGeneratorDataToJson(SmallTerrain());
  const std::string shortMap = tc::EncodeStoredInts({1, 0, 0});
  // The bad state 2 sits at index 2. With a grid size of 2 that is 1 × 2 + 0, so the message must
  // say cell 1, 0: the second coordinate runs fastest.
  const std::string badState = tc::EncodeStoredInts({1, 0, 2, 1});
  const std::string badFraction = tc::EncodeStoredFloats({0, 0, 1.5f, 0});
  // metaPercents has no upper limit of 1, as the 1e30 in the good terrain shows, but NaN must
  // still be refused.
  const std::string nanField = tc::EncodeStoredFloats({0, 0, 0, std::nanf("")});
  // The order of the good terrain matters to some cases: erasing record 1 leaves one where the
  // settings ask for two, and 1e300 is a valid JSON number that exceeds the float range.
  const struct {
    std::function<void(Json&)> damage;
    const char* message;
  } cases[] = {
      {[](Json& j) { j.erase("terrainSettings"); }, "terrainSettings: missing"},
      {[](Json& j) { j["terrainSettings"]["gridSize"] = 2.5; }, "terrainSettings.gridSize: expected an integer"},
      {[](Json& j) { j["terrainSettings"]["gridSize"] = 0; }, "terrainSettings.gridSize: must be from 1 to 1024"},
      {[](Json& j) { j["terrainSettings"]["xSubdivisions"] = -1; }, "terrainSettings.xSubdivisions: must be from 0"},
      {[](Json& j) { j["terrainSettings"]["gridScale"] = 0; }, "terrainSettings.gridScale: must be a positive"},
      {[](Json& j) { j["terrainSettings"]["gridScale"] = 1e300; }, "terrainSettings.gridScale: must be a positive"},
      {[](Json& j) { j["meshGridsDatas"].erase(1); }, "meshGridsDatas: expected 2 grid records"},
      {[](Json& j) { j["meshGridsDatas"][1] = 7; }, "meshGridsDatas[1]: expected an object"},
      {[&](Json& j) { j["meshGridsDatas"][0]["map"] = shortMap; }, "meshGridsDatas[0].map: expected 4 values"},
      {[&](Json& j) { j["meshGridsDatas"][0]["map"] = badState; },
       "meshGridsDatas[0].map: value 2 (cell 1, 0) is not 0 or 1"},
      {[&](Json& j) { j["meshGridsDatas"][0]["xPercents"] = badFraction; }, "meshGridsDatas[0].xPercents: value 2"},
      {[&](Json& j) { j["meshGridsDatas"][0]["metaPercents"] = nanField; }, "meshGridsDatas[0].metaPercents: value 3"},
      {[](Json& j) { j["meshGridsDatas"][0]["map"] = "AQ*="; }, "meshGridsDatas[0].map: invalid base64 '*'"},
      {[](Json& j) { j["meshGridsDatas"][0]["map"] = 12; }, "meshGridsDatas[0].map: expected a base64 string"},
  };
  for (const auto& c : cases) {
    // A fresh copy for each case keeps damages from adding up, so the message can come from this
    // one alone.
    Json damaged = good;
    c.damage(damaged);
    EXPECT_THAT([&] { tc::TerrainGeneratorDataFromJson(damaged); },
                testing::ThrowsMessage<tc::TerrainDataError>(testing::StartsWith(c.message)))
        << c.message;
  }
}

TEST(TerrainFile, FileErrorsNameTheFileAndTheJsonPosition) {
  const auto path = TempFile("broken.json");
  {
    // The inner scope closes the stream, which puts the text on disk before the loader opens the
    // file.
    std::ofstream out(path);
    // The value is missing before the comma on the third line, which is the line the message must
    // give.
    out << "{\n  \"terrainSettings\": {\n    \"gridSize\": ,\n";
  }
  EXPECT_THAT([&] { tc::LoadTerrainFile(path); },
              testing::ThrowsMessage<tc::TerrainDataError>(
                  testing::AllOf(HasSubstr(path.string() + ": not valid JSON"), HasSubstr("line 3"))));
  {
    // Opening the same path again truncates it. This text is valid JSON with valid settings, so
    // loading gets as far as the map, which holds one value where 2 × 2 = 4 are needed.
    std::ofstream out(path);
    out << R"({"terrainSettings": {"xSubdivisions": 1, "ySubdivisions": 1, "gridSize": 2, "gridScale": 1},
             "meshGridsDatas": [{"map": "AAAAAA=="}]})";
  }
  EXPECT_THAT([&] { tc::LoadTerrainFile(path); },
              testing::ThrowsMessage<tc::TerrainDataError>(path.string() + ": meshGridsDatas[0].map: expected 4 values "
                                                                           "(gridSize 2 squared), found 1"));
  // With the file gone, the same call now has to fail at opening.
  std::filesystem::remove(path);
  EXPECT_THAT([&] { tc::LoadTerrainFile(path); },
              testing::ThrowsMessage<tc::TerrainDataError>(path.string() + ": cannot be opened"));
}

TEST(TerrainFile, ADugGridSavedToAFileDigsOnExactlyAsTheOriginal) {
  tctest::TerrainTestWorld world;
  tc::MeshGrid& original = world.NewGrid();
  original.Configure(17, 0.3f);
  original.EditMesh(glm::vec3(-1, 0, -1), glm::vec3(1.2f, 0, 0.7f), 2);
  const auto path = TempFile("grid.json");
  tc::SaveMeshGridDataFile(path, original.GetData());
  tc::MeshGrid& restored = world.NewGrid();
  // The loader is given the same size as Configure, since the file's flat arrays must hold 17 × 17
  // = 289 values to fit this grid.
  restored.Configure(17, 0.3f, tc::LoadMeshGridDataFile(path, 17));
  std::filesystem::remove(path);
  // Both grids stand at the default position, so the same world points fall on the same cells. Any
  // state lost in the file would make this second stroke come out differently.
  for (tc::MeshGrid* grid : {&original, &restored}) grid->EditMesh(glm::vec3(1.2f, 0, 0.7f), glm::vec3(-2, 0, 1.9f), 3);
  EXPECT_EQ(restored.map, original.map);
  EXPECT_EQ(restored.xPercents, original.xPercents);
  EXPECT_EQ(restored.yPercents, original.yPercents);
  EXPECT_EQ(restored.metaPercents, original.metaPercents);
}

}  // namespace
