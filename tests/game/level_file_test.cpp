#include <gtest/gtest.h>

#include "game/level_file.h"
#include "terrain/terrain_json.h"

namespace {

using tc::LevelFileError;
using tc::ParseLevel;

engine::Json SolidTerrain() {
  tc::TerrainGeneratorData data;
  data.terrainSettings = tc::TerrainSettings(1, 1, 4, 0.5f);
  data.meshGridsDatas.resize(1);  // an absent map: solid ground
  return tc::TerrainGeneratorDataToJson(data);
}

engine::Json ValidLevel() {
  return {
      {"name", "Tiny"},
      {"terrain", SolidTerrain()},
      {"objects",
       {{{"template", "MultiplierGate"}, {"position", {0, 0, 2}}, {"values", {{"amount", 2}}}},
        {{"template", "EnemyGroup"}, {"name", "Guards"}, {"position", {0, 0, 5}},
         {"values", {{"enemies", {{0, 0.25, 0}, {1, 0.25, 0}}}}}},
        {{"template", "DigSurface"}, {"position", {0, 0, 0}}, {"values", {{"size", {4, 4}}}}}}},
      {"solution", {{"strokes", {{{0, 0}, {0, 3}}}}, {"seconds", 20}}},
  };
}

TEST(LevelFile, AValidLevelReadsBackEveryPartAndSurvivesARoundTrip) {
  const tc::LevelDefinition level = ParseLevel(ValidLevel(), "tiny.json");
  ASSERT_EQ(level.objects.size(), 3u);
  EXPECT_EQ(level.objects[1].name, "Guards");
  EXPECT_EQ(level.objects[0].position, glm::vec3(0, 0, 2));
  EXPECT_EQ(level.solution.at(0).at(1), glm::vec2(0, 3));
  EXPECT_EQ(level.solutionSeconds, 20.0f);
  EXPECT_EQ(level.terrain->terrainSettings, tc::TerrainSettings(1, 1, 4, 0.5f));
  EXPECT_EQ(tc::LevelToJson(ParseLevel(tc::LevelToJson(level), "again")), tc::LevelToJson(level));
}

TEST(LevelFile, ErrorsNameTheFileAndTheField) {
  struct Case {
    const char* what;
    std::function<void(engine::Json&)> damage;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"unknown top field", [](engine::Json& j) { j["extra"] = 1; }, "tiny.json: extra: unknown field"},
      {"missing name", [](engine::Json& j) { j.erase("name"); }, "tiny.json: name: missing"},
      {"unknown template", [](engine::Json& j) { j["objects"][0]["template"] = "Dragon"; },
       "tiny.json: objects[0].template: no such level object \"Dragon\""},
      {"negative gate", [](engine::Json& j) { j["objects"][0]["values"]["amount"] = -1; },
       "tiny.json: objects[0].values.amount: expected a whole number of at least 0"},
      {"bad enemy point", [](engine::Json& j) { j["objects"][1]["values"]["enemies"][1] = {1, 2}; },
       "tiny.json: objects[1].values.enemies[1]: expected [x, y, z]"},
      {"unknown value", [](engine::Json& j) { j["objects"][2]["values"]["colour"] = "red"; },
       "tiny.json: objects[2].values.colour: unknown field"},
      {"bad stroke", [](engine::Json& j) { j["solution"]["strokes"][0][1] = {1}; },
       "tiny.json: solution.strokes[0][1]: expected [x, z]"},
      {"no time", [](engine::Json& j) { j["solution"]["seconds"] = 0; }, "tiny.json: solution.seconds: must be above 0"},
      {"short terrain array", [](engine::Json& j) { j["terrain"]["terrainSettings"]["gridSize"] = "four"; },
       "tiny.json: terrain."},
  };
  for (const Case& c : cases) {
    engine::Json json = ValidLevel();
    c.damage(json);
    try {
      ParseLevel(json, "tiny.json");
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const LevelFileError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << c.what << ": " << e.what();
    }
  }
}

TEST(LevelFile, TheShippedLevelsAllLoad) {
  const auto levels = tc::LoadLevelFolder(std::filesystem::path(TC_ASSETS_DIR) / "levels");
  EXPECT_GE(levels.size(), 3u);
  for (const auto& level : levels) EXPECT_FALSE(level.solution.empty()) << level.name;
}

}  // namespace
