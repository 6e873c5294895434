/*
 * Builds levels from JSON sources and checks the dug ground, then damages a good source in one
 * place at a time and checks the error. Source supplies the good level: three grids in a row along
 * z with one pit running through them. CellAt reads a cell back from the built terrain, where 0 is
 * open and 1 is solid. BuildLevel reports a bad source by throwing tc::LevelFileError with the
 * file and field in its text.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/level_builder.h"

namespace {

// The three grids are centred at z = 0, 7.5 and 15 and reach 4 to each side, so the ground runs
// from z = -4 to 19. The pit from z = 0 to 18 therefore touches all of them.
engine::Json Source() {
  return {{"name", "Long pit"},
          {"grid", {{"x", 1}, {"y", 3}, {"size", 16}, {"scale", 0.5}}},
          {"pits", {{{"stroke", {{0, 0}, {0, 18}}}, {"radius", 2}}}},
          {"objects",
           {{{"template", "SoldiersParent"}, {"position", {0, 0, 0}}},
            {{"template", "TrenchFloor"}, {"position", {0, -0.5, 8}}, {"values", {{"size", {8, 24}}}}}}},
          {"solution", {{"strokes", {{{0, 0}, {0, 1}}}}, {"seconds", 10}}}};
}

// The cell of a grid (row j) under world (0, z): grids are 7.5 units apart along z.
int CellAt(const tc::LevelDefinition& level, int gridRow, float z) {
  const auto& map = *level.terrain->meshGridsDatas.at(static_cast<size_t>(gridRow)).map;
  // For row 1 and z = 7.5 this gives 7.5 - 7.5 + 4 = 4, which is tile 8 along z and cell 8 * 16 +
  // 8 = 136.
  const float local = z - 7.5f * static_cast<float>(gridRow) + 4.0f;  // half the grid is 16 × 0.5 / 2
  // World x = 0 lies 4 units from the grid's edge, and 4 / 0.5 is tile 8.
  const int tileX = 8, tileY = static_cast<int>(local / 0.5f);
  return map.at(static_cast<size_t>(tileX * 16 + tileY));
}

TEST(LevelBuilder, ALongPitIsDugThroughEveryGridItCrosses) {
  const tc::LevelDefinition level = tc::BuildLevel(Source(), "long.json");
  ASSERT_EQ(level.terrain->meshGridsDatas.size(), 3u);
  EXPECT_EQ(CellAt(level, 0, 1.0f), 0);
  EXPECT_EQ(CellAt(level, 1, 7.5f), 0);
  EXPECT_EQ(CellAt(level, 2, 15.0f), 0);
  // Beside the pit the ground stays solid.
  EXPECT_EQ((*level.terrain->meshGridsDatas[1].map)[0], 1);
}

// Every source is checked before anything is allocated or dug, with the level file's rules.
TEST(LevelBuilder, ABadSourceIsNamedWithItsFieldBeforeAnythingIsDug) {
  struct Case {
    const char* what;
    std::function<void(engine::Json&)> damage;
    const char* expected;
  };
  // 4294967297 is 2^32 + 1 and would shrink to a valid radius of 1 in 32 bits, so the range has to
  // be checked on the wide value. The grid of 64 by 64 has an allowed size of 256, yet 64 * 64 *
  // 256 * 256 = 268435456 cells exceed the total. Source already has two objects, so the added
  // gate is reported as objects[2].
  const std::vector<Case> cases = {
      {"no radius", [](engine::Json& s) { s["pits"][0]["radius"] = 0; },
       "long.json: pits[0].radius: must be a whole number from 1 to 16, found 0"},
      {"radius wrapping in 32 bits", [](engine::Json& s) { s["pits"][0]["radius"] = 4294967297; },
       "long.json: pits[0].radius: must be a whole number from 1 to 16, found 4294967297"},
      {"a grid of 12 GB", [](engine::Json& s) { s["grid"]["size"] = 20000; },
       "long.json: grid.size: must be a whole number from 2 to 256, found 20000"},
      {"too many cells", [](engine::Json& s) { s["grid"] = {{"x", 64}, {"y", 64}, {"size", 256}, {"scale", 0.5}}; },
       "long.json: grid: at most 4194304 cells in all grids, found 268435456"},
      {"a scale of the wrong type", [](engine::Json& s) { s["grid"]["scale"] = "big"; },
       "long.json: grid.scale: expected a number, found \"big\""},
      {"a pit point far away", [](engine::Json& s) { s["pits"][0]["stroke"][1] = {0, 900}; },
       "long.json: pits[0].stroke[1]: lies off the ground (x from -4.000000 to 4.000000, z from -4.000000 to 19.000000)"},
      {"an unknown field", [](engine::Json& s) { s["pits"][0]["depth"] = 2; }, "long.json: pits[0].depth: unknown field"},
      {"an unknown grid field", [](engine::Json& s) { s["grid"]["seed"] = 2; }, "long.json: grid.seed: unknown field"},
      {"an unknown source field", [](engine::Json& s) { s["terrain"] = 2; }, "long.json: terrain: unknown field"},
      {"not an object", [](engine::Json& s) { s = engine::Json::array(); }, "long.json: (top): expected an object, found a list of 0"},
      {"pits of the wrong type", [](engine::Json& s) { s["pits"] = 3; }, "long.json: pits: expected a list of pits"},
      {"an endless solution", [](engine::Json& s) { s["solution"]["seconds"] = 1e39; },
       "long.json: solution.seconds: must be from 0.02 to 3600, found 1e+39"},
      {"a gate beyond the crowd cap",
       [](engine::Json& s) { s["objects"].push_back({{"template", "MultiplierGate"}, {"values", {{"amount", 100000}}}}); },
       "long.json: objects[2].values.amount: must be a whole number from 0 to 300, found 100000"},
  };
  for (const Case& c : cases) {
    // Each case damages a fresh source, so no damage carries over into the next one.
    engine::Json source = Source();
    c.damage(source);
    try {
      tc::BuildLevel(source, "long.json");
      // Reached only if BuildLevel did not throw; without it an accepted bad source would pass
      // unnoticed.
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const tc::LevelFileError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << c.what << ": " << e.what();
    }
  }
}

}  // namespace
