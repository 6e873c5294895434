/*
 * Runs the level spawner together with a terrain generator and records what stands in the scene
 * whenever a level is announced. The stored level number chooses a template, the spawner places it
 * as its child and the generator builds its ground before the event goes out. Templates must be
 * registered and BuildSpawner called before the first step, because that step starts the spawner.
 * The next-level event advances the stored number, and a scene reload starts a new spawner from
 * it.
 */
#include "flow/level_manager.h"

#include <memory>
#include <string>
#include <vector>

#include "flow/core/level_events.h"
#include "flow/core/stored_prefs_manager.h"
#include "flow/level.h"
#include "flow_test.h"
#include "platform/core/log.h"
#include "terrain/mesh_grid_template.h"
#include "terrain/terrain_generator.h"

namespace {

using tc::LevelManager;
using tc::LevelEvents;
using tc::UIManager;

// Level templates "Level0".."Level<n-1>"; level i has i + 1 small grids, so the built ground
// tells which level's data reached the terrain generator.
class LevelManagerTest : public FlowTest {
 protected:
  LevelManagerTest() {
    world.RegisterTemplate("MeshGrid", tc::BuildMeshGridTemplate);
    LevelEvents::onLevelInstantiated.Subscribe([this] {
      // By the time the event is raised the level is placed and its ground is built.
      const engine::Transform& node = spawner->transform();
      // Requiring exactly one child proves that the previous level has already left the spawner
      // when the event is raised. Otherwise the recorded name is a text that matches no template.
      placements.push_back({node.childCount() == 1 ? node.GetChild(0).gameObject().name() : "not one level",
                            static_cast<int>(terrain->meshGrids().size())});
    });
  }

  std::vector<std::string> RegisterLevels(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
      auto data = std::make_shared<tc::TerrainGeneratorData>();
      // Level i is i + 1 grids wide and one deep, and the data list has one entry per grid. Level2
      // therefore builds 3 grids, a number no other level here shares.
      data->terrainSettings = tc::TerrainSettings(i + 1, 1, 5, 1.0f);
      data->meshGridsDatas.resize(static_cast<size_t>(i + 1));
      names.push_back("Level" + std::to_string(i));
      // The template holds a share of the data, which keeps it alive after this function returns.
      world.RegisterTemplate(names.back(), [data](engine::GameObject& root) {
        root.AddComponent<tc::Level>().levelData = data;
      });
    }
    return names;
  }

  // The part of the game scene that plays levels: the terrain generator and the spawner.
  void BuildSpawner(engine::World& into, const std::vector<std::string>& templates) {
    engine::Assembly assembly(into);
    auto& generator = into.CreateObject("Terrain").AddComponent<tc::TerrainGenerator>();
    generator.meshGridTemplate = "MeshGrid";
    terrain = &generator;
    auto& manager = into.CreateObject("Level Manager").AddComponent<LevelManager>();
    manager.terrainGenerator = &generator;
    manager.levelsTemplates = templates;
    spawner = &manager;
  }

  struct Placement {
    std::string level;
    int grids;
    bool operator==(const Placement&) const = default;
  };
  std::vector<Placement> placements;
  // Set again by each BuildSpawner, so after a scene reload they refer to the new pair and the
  // event handler reads the right one.
  engine::Ref<LevelManager> spawner;
  engine::Ref<tc::TerrainGenerator> terrain;
};

struct CycleCase {
  int templates;
  int stored;
  const char* placed;
  int grids;
};

class LevelCycleTest : public LevelManagerTest, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(LevelCycleTest, TheStoredLevelPicksTheTemplateBeforeTheFirstFrame) {
  const CycleCase c = GetParam();
  tc::StoredPrefsManager::SaveLevel(c.stored);
  BuildSpawner(world, RegisterLevels(c.templates));
  // The spawner keeps the stored number as it is, for example 7, and wraps it just for choosing
  // the template. Nothing is placed until the first step.
  EXPECT_EQ(spawner->level, c.stored);
  EXPECT_TRUE(placements.empty());
  world.Step(0.02f);
  EXPECT_EQ(placements, (std::vector<Placement>{{c.placed, c.grids}}));
}

// The template index is the stored number modulo the count: 7 % 5 = 2 gives Level2 with 3 grids,
// and 3 % 1 = 0 gives the single Level0. Stored 4 of 5 is the last number before the wrap.
INSTANTIATE_TEST_SUITE_P(StoredLevels, LevelCycleTest,
                         ::testing::Values(CycleCase{5, 7, "Level2", 3}, CycleCase{5, 0, "Level0", 1},
                                           CycleCase{5, 4, "Level4", 5}, CycleCase{1, 3, "Level0", 1}));

TEST_F(LevelManagerTest, NextLevelWithASceneReloadStoresTheNextNumberOnce) {
  const std::vector<std::string> levels = RegisterLevels(5);
  // Registers the scene so that a reload builds a new spawner. The levels are captured by
  // reference, which works because the list lives until the test ends.
  world.RegisterScene(0, "Game", [&](engine::World& scene) { BuildSpawner(scene, levels); });
  tc::StoredPrefsManager::SaveLevel(4);
  world.LoadScene(0);
  world.Step(0.02f);
  ASSERT_EQ(placements, (std::vector<Placement>{{"Level4", 5}}));

  // The next-level button asks for the reload first, then raises its event.
  world.LoadScene(0);
  // The load requested above takes effect with the next step, so the old spawner still hears this
  // event. It stores 4 + 1 = 5 and places template 5 % 5 = 0 at once.
  UIManager::onNextLevelButtonPressed.Raise();
  EXPECT_EQ(world.prefs().GetInt("LEVEL"), 5);
  // The old level is off the spawner at once; the new one replaces it.
  EXPECT_EQ(placements.back(), (Placement{"Level0", 1}));

  world.Step(0.02f);
  EXPECT_EQ(world.prefs().GetInt("LEVEL"), 5);
  EXPECT_EQ(spawner->level, 5);
  // The third entry comes from the reloaded spawner, which reads the stored 5 and places Level0
  // again without raising the number.
  EXPECT_EQ(placements, (std::vector<Placement>{{"Level4", 5}, {"Level0", 1}, {"Level0", 1}}));
  // Only the reloaded spawner is still listening.
  UIManager::onNextLevelButtonPressed.Raise();
  // A second listener left over from the old scene would have taken the number to 7 and added a
  // fifth placement.
  EXPECT_EQ(world.prefs().GetInt("LEVEL"), 6);
  EXPECT_EQ(placements.size(), 4u);
}

TEST_F(LevelManagerTest, WithoutTemplatesTheOldLevelIsRemovedAndNothingIsPlaced) {
  BuildSpawner(world, RegisterLevels(2));
  world.Step(0.02f);
  ASSERT_EQ(placements.size(), 1u);

  engine::LogCapture log;
  // Emptied after a normal start, so a level is in place to be removed. The spawner must check for
  // an empty list before wrapping, since a modulo by zero is undefined.
  spawner->levelsTemplates.clear();
  spawner->SpawnNextLevel();
  EXPECT_EQ(spawner->transform().childCount(), 0);
  EXPECT_EQ(placements.size(), 1u);
  EXPECT_TRUE(log.Contains("no level templates"));
}

}  // namespace

namespace {

TEST_F(LevelManagerTest, WithoutATerrainGeneratorItSaysSoWhenItStarts) {
  world.CreateObject("Level Manager").AddComponent<LevelManager>().levelsTemplates = RegisterLevels(1);
  // The death test runs the step in a child process, so the abort does not end the test run. The
  // text is matched against what the child writes to its error output.
  EXPECT_DEATH(world.Step(0.02f), "LevelManager on \"Level Manager\" needs its terrainGenerator set before it starts");
}

}  // namespace
