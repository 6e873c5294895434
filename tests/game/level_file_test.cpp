#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "game/level_file.h"
#include "terrain/terrain_json.h"

namespace {

using tc::LevelFileError;
using tc::ParseLevel;

// The terrain is made as a data record and then written by the game's own
// TerrainGeneratorDataToJson, so the fixture follows that format without spelling out its fields
// here.
engine::Json SolidTerrain() {
  tc::TerrainGeneratorData data;
  data.terrainSettings = tc::TerrainSettings(1, 1, 4, 0.5f);
  data.meshGridsDatas.resize(1);  // an absent map: solid ground
  return tc::TerrainGeneratorDataToJson(data);
}

// The order of the objects matters to the error table, which addresses them by index: 0 the gate,
// 1 the enemy group, 2 the dig surface, 3 the crowd root, 4 the ground. A new object belongs at
// the end, or the indices in the damaging lambdas and the expected paths must change with it.
engine::Json ValidLevel() {
  return {
      {"name", "Tiny"},
      {"terrain", SolidTerrain()},
      {"objects",
       {{{"template", "MultiplierGate"}, {"position", {0, 0, 2}}, {"values", {{"amount", 2}}}},
        {{"template", "EnemyGroup"}, {"name", "Guards"}, {"position", {0, 0, 5}},
         {"values", {{"enemies", {{0, 0.25, 0}, {1, 0.25, 0}}}}}},
        {{"template", "DigSurface"}, {"position", {0, 0, 0}}, {"values", {{"size", {4, 4}}}}},
        {{"template", "SoldiersParent"}, {"position", {0, 0, -1}}, {"values", {{"soldiers", {{0, 0, 0}}}}}},
        {{"template", "TrenchFloor"}, {"position", {0, -0.5, 0}}, {"values", {{"size", {4, 8}}}}}}},
      {"solution", {{"strokes", {{{0, 0}, {0, 3}}}}, {"seconds", 20}}},
  };
}

TEST(LevelFile, AValidLevelReadsBackEveryPartAndSurvivesARoundTrip) {
  const tc::LevelDefinition level = ParseLevel(ValidLevel(), "tiny.json");
  ASSERT_EQ(level.objects.size(), 5u);
  EXPECT_EQ(level.objects[1].name, "Guards");
  EXPECT_EQ(level.objects[0].position, glm::vec3(0, 0, 2));
  EXPECT_EQ(level.solution.at(0).at(1), glm::vec2(0, 3));
  EXPECT_EQ(level.solutionSeconds, 20.0f);
  EXPECT_EQ(level.terrain->terrainSettings, tc::TerrainSettings(1, 1, 4, 0.5f));
  // Compares JSON with JSON: the level is written, read and written again, and both texts must
  // hold the same values. A field that the writer drops shows only if the checks above read it.
  EXPECT_EQ(tc::LevelToJson(ParseLevel(tc::LevelToJson(level), "again")), tc::LevelToJson(level));
}

TEST(LevelFile, ErrorsNameTheFileAndTheField) {
  struct Case {
    const char* what;
    std::function<void(engine::Json&)> damage;
    // A part of the message, searched for anywhere in it. Some cases therefore leave out the file
    // name or stop before the found value.
    const char* expected;
  };
  // Most out-of-range numbers here are chosen to break a check made after narrowing. 4294967297 is
  // 2^32 + 1, which becomes 1 when cut to 32 bits and would pass as a gate amount from 0 to 300.
  // 1e39 is above the largest float, about 3.4e38, so it has to be compared while still a double.
  // The deep name uses 60 brackets, below the reader's 64 levels, so it parses as JSON and reaches
  // the type check, whose message sums up only the outermost list.
  const std::vector<Case> cases = {
      {"unknown top field", [](engine::Json& j) { j["extra"] = 1; }, "tiny.json: extra: unknown field"},
      {"missing name", [](engine::Json& j) { j.erase("name"); }, "tiny.json: name: missing"},
      {"unknown template", [](engine::Json& j) { j["objects"][0]["template"] = "Dragon"; },
       "tiny.json: objects[0].template: no such level object \"Dragon\""},
      {"negative gate", [](engine::Json& j) { j["objects"][0]["values"]["amount"] = -1; },
       "tiny.json: objects[0].values.amount: must be a whole number from 0 to 300, found -1"},
      {"gate beyond the crowd cap", [](engine::Json& j) { j["objects"][0]["values"]["amount"] = 301; },
       "tiny.json: objects[0].values.amount: must be a whole number from 0 to 300, found 301"},
      {"gate wrapping to 1 in 32 bits", [](engine::Json& j) { j["objects"][0]["values"]["amount"] = 4294967297; },
       "objects[0].values.amount: must be a whole number from 0 to 300, found 4294967297"},
      {"bad enemy point", [](engine::Json& j) { j["objects"][1]["values"]["enemies"][1] = {1, 2}; },
       "tiny.json: objects[1].values.enemies[1]: expected [x, y, z]"},
      {"enemy beyond float range", [](engine::Json& j) { j["objects"][1]["values"]["enemies"][1] = {1, 1e39, 0}; },
       "tiny.json: objects[1].values.enemies[1][1]: must be from -1000 to 1000, found 1e+39"},
      {"position far away", [](engine::Json& j) { j["objects"][0]["position"] = {0, 0, 1e6}; },
       "tiny.json: objects[0].position[2]: must be from -1000 to 1000"},
      {"ground beyond float range", [](engine::Json& j) { j["objects"][2]["values"]["size"] = {1e39, 4}; },
       "tiny.json: objects[2].values.size[0]: must be from 0.01 to 2000, found 1e+39"},
      {"yaw beyond float range", [](engine::Json& j) { j["objects"][0]["yaw"] = -1e39; },
       "tiny.json: objects[0].yaw: must be from -360 to 360"},
      {"unknown value", [](engine::Json& j) { j["objects"][2]["values"]["colour"] = "red"; },
       "tiny.json: objects[2].values.colour: unknown field"},
      {"unknown object field", [](engine::Json& j) { j["objects"][2]["scale"] = 2; },
       "tiny.json: objects[2].scale: unknown field"},
      {"no crowd root", [](engine::Json& j) { j["objects"].erase(3); },
       "tiny.json: objects: needs exactly one \"SoldiersParent\" (the crowd), found 0"},
      {"no ground", [](engine::Json& j) { j["objects"].erase(4); },
       "tiny.json: objects: needs a \"TrenchFloor\" (the ground the crowd runs on)"},
      {"bad stroke", [](engine::Json& j) { j["solution"]["strokes"][0][1] = {1}; },
       "tiny.json: solution.strokes[0][1]: expected [x, z]"},
      {"no time", [](engine::Json& j) { j["solution"]["seconds"] = 0; },
       "tiny.json: solution.seconds: must be from 0.02 to 3600, found 0"},
      {"endless time", [](engine::Json& j) { j["solution"]["seconds"] = 1e39; },
       "tiny.json: solution.seconds: must be from 0.02 to 3600, found 1e+39"},
      {"unknown solution field", [](engine::Json& j) { j["solution"]["speed"] = 1; },
       "tiny.json: solution.speed: unknown field"},
      {"huge grid scale", [](engine::Json& j) { j["terrain"]["terrainSettings"]["gridScale"] = 1e30; },
       "tiny.json: terrain.terrainSettings.gridScale: must be from 0.05 to 10, found 1e+30"},
      {"no grids", [](engine::Json& j) { j["terrain"]["terrainSettings"]["xSubdivisions"] = 0; },
       "tiny.json: terrain.terrainSettings.xSubdivisions: must be a whole number from 1 to 64, found 0"},
      {"unknown terrain record field", [](engine::Json& j) { j["terrain"]["meshGridsDatas"][0]["mapp"] = nullptr; },
       "tiny.json: terrain.meshGridsDatas[0].mapp: unknown field"},
      {"unknown terrain settings field", [](engine::Json& j) { j["terrain"]["terrainSettings"]["seed"] = 1; },
       "tiny.json: terrain.terrainSettings.seed: unknown field"},
      {"wrong settings type", [](engine::Json& j) { j["terrain"]["terrainSettings"]["gridSize"] = "four"; },
       "tiny.json: terrain.terrainSettings.gridSize: expected a whole number, found \"four\""},
      {"name of the wrong type, deep", [](engine::Json& j) { j["name"] = engine::ParseJson(std::string(60, '[') + std::string(60, ']')); },
       "tiny.json: name: expected a text, found a list of 1"},
  };
  for (const Case& c : cases) {
    // A fresh level for each case keeps one case's damage out of the next.
    engine::Json json = ValidLevel();
    c.damage(json);
    try {
      ParseLevel(json, "tiny.json");
      // Reached only when ParseLevel returns, which means the damage went unnoticed. ADD_FAILURE
      // records that and lets the remaining cases run.
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const LevelFileError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << c.what << ": " << e.what();
    }
  }
}

TEST(LevelFile, AFileNestedTooDeepIsRefusedByTheReader) {
  const auto path = std::filesystem::temp_directory_path() / "tc_deep_level.json";
  // The stream is a temporary, destroyed at the end of this statement, so the text is flushed and
  // the file closed before LoadLevelFile opens it.
  std::ofstream(path) << "{\"name\": " << std::string(100000, '[') << std::string(100000, ']') << "}";
  try {
    tc::LoadLevelFile(path);
    ADD_FAILURE() << "accepted";
  } catch (const LevelFileError& e) {
    // The search starts at the file's own name, so the temporary directory, which differs between
    // machines, does not matter.
    EXPECT_NE(std::string(e.what()).find("tc_deep_level.json: not JSON (nested deeper than 64 levels"), std::string::npos)
        << e.what();
  }
  // Runs after acceptance as well as refusal, since ADD_FAILURE does not leave the function.
  std::filesystem::remove(path);
}

TEST(LevelFile, TheShippedLevelsAllLoad) {
  const auto levels = tc::LoadLevelFolder(std::filesystem::path(TC_ASSETS_DIR) / "levels");
  // Without a lower bound an empty result would let the loop below pass without checking anything.
  EXPECT_GE(levels.size(), 3u);
  for (const auto& level : levels) EXPECT_FALSE(level.solution.empty()) << level.name;
}

TEST(LevelFile, AFolderLoadsInFileNameOrderAndReportsItsFirstBadFile) {
  char pattern[] = "/tmp/tc_level_folder_XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::filesystem::path folder(pattern);
  const auto write = [&](const char* file, const std::string& text) { std::ofstream(folder / file) << text; };
  for (const char* name : {"c", "a", "b"}) {
    engine::Json level = ValidLevel();
    level["name"] = name;
    write((std::string(name) + ".json").c_str(), level.dump());
  }
  write("notes.txt", "not a level");
  const auto levels = tc::LoadLevelFolder(folder);
  ASSERT_EQ(levels.size(), 3u);
  EXPECT_EQ(levels[0].name + levels[1].name + levels[2].name, "abc");

  write("b2.json", "{");
  write("b1.json", "[]");
  try {
    tc::LoadLevelFolder(folder);
    ADD_FAILURE() << "accepted";
  } catch (const LevelFileError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("b1.json", 0), 0u) << e.what();
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
