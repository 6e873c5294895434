#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "game/level_builder.h"
#include "game/level_route_check.h"

namespace {

// A small level that keeps every rule: guards before the gateway, a gate in solid ground.
engine::Json Source() {
  // The cases below change objects by index: 2 is the gate, 3 the guards, 5 the tower. Keep this
  // order when adding objects.
  return engine::Json::parse(R"({
    "name": "Route",
    "grid": {"x": 1, "y": 4, "size": 32, "scale": 0.35},
    "pits": [{"stroke": [[-3, 22], [3, 22], [0, 24]], "radius": 3}],
    "objects": [
      {"template": "SoldiersParent", "position": [0, -0.25, -2.5], "values": {"soldiers": [[0, 0, 0]]}},
      {"template": "TrenchFloor", "position": [0, 0, 16], "values": {"size": [30, 70]}},
      {"template": "MultiplierGate", "position": [0, -0.5, 8], "values": {"amount": 1}},
      {"template": "EnemyGroup", "name": "Guards", "position": [0, -0.25, 24], "values": {"enemies": [[-1, 0, 0], [1, 0, 0]]}},
      {"template": "Castle", "position": [0, -0.5, 27]},
      {"template": "Tower", "position": [0, -0.5, 33]}
    ],
    "solution": {"strokes": [[[0, -1.5], [0, 23]]], "seconds": 40}
  })");
}

std::vector<std::string> Problems(const engine::Json& source) {
  return tc::CheckLevelRoute(tc::BuildLevel(source, "route.json"));
}

TEST(LevelRoute, AKeptLevelAndEveryShippedLevelPass) {
  EXPECT_TRUE(Problems(Source()).empty());
  // The message after the check is evaluated only on failure, when the list holds at least one
  // entry, so front() is not called on an empty list.
  for (const auto& level : tc::LoadLevelFolder(std::filesystem::path(TC_ASSETS_DIR) / "levels"))
    EXPECT_TRUE(tc::CheckLevelRoute(level).empty()) << level.name << ": " << tc::CheckLevelRoute(level).front();
}

TEST(LevelRoute, EachBrokenRuleIsNamed) {
  const struct {
    const char* change;
    std::function<void(engine::Json&)> apply;
    const char* problem;
  } cases[] = {
      {"guards far before the castle", [](engine::Json& s) { s["objects"][3]["position"][2] = 12; },
       "objects[3] (EnemyGroup \"Guards\") enemy 0 at (-1.00, 12.00) is off the way to the tower"},
      {"the far group no longer counts, and nothing else does",
       [](engine::Json& s) {
         s["objects"][3]["position"][2] = 12;
         s["objects"][3]["values"]["watched"] = false;
       },
       "no enemy counts for the win"},
      {"ground wider than the castle", [](engine::Json& s) { s["grid"]["x"] = 2; }, "do not span the ground"},
      {"tower off the centre line", [](engine::Json& s) { s["objects"][5]["position"][0] = 2; },
       "the tower is off the centre line"},
      {"tower before the castle", [](engine::Json& s) { s["objects"][5]["position"][2] = 20; },
       "the tower does not stand behind the castle"},
      {"a gate in a wide pit",
       [](engine::Json& s) { s["pits"].push_back({{"stroke", {{-4, 8}, {4, 8}}}, {"radius", 3}}); },
       "objects[2] (MultiplierGate): the ground is already open at"},
      {"two towers", [](engine::Json& s) { s["objects"].push_back(s["objects"][5]); }, "expected one Tower, found 2"},
      {"a gate at the trench's side, beside the view when the crowd reaches it",
       [](engine::Json& s) { s["objects"][2]["position"][0] = 3.5; },
       "objects[2] (MultiplierGate) at x 3.50 (0.50 either side) is outside the camera's view"},
      {"a soldier at the side of the crowd's start",
       [](engine::Json& s) { s["objects"][0]["values"]["soldiers"].push_back({-3.5, 0, 0}); },
       "objects[0] (SoldiersParent) soldier 1 at x -3.50"},
      // Behind the crowd's leader the view is narrower: the same x fits at the leader's depth.
      {"a soldier far behind the leader",
       [](engine::Json& s) { s["objects"][0]["values"]["soldiers"].push_back({3.0, 0, -2.5}); },
       "objects[0] (SoldiersParent) soldier 1 at x 3.00"},
  };
  for (const auto& c : cases) {
    engine::Json source = Source();
    c.apply(source);
    const std::vector<std::string> problems = Problems(source);
    ASSERT_FALSE(problems.empty()) << c.change;
    EXPECT_NE(problems.front().find(c.problem), std::string::npos) << c.change << ": " << problems.front();
  }
}

}  // namespace
