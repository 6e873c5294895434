#include "game/game_scene.h"

#include "crowd/debug_keys.h"
#include "crowd/dig_sound.h"
#include "crowd/dig_trail.h"
#include "crowd/raycaster.h"
#include "crowd/tester.h"
#include "flow/level_manager.h"
#include "game/templates/castle_template.h"
#include "game/templates/coin_template.h"
#include "game/templates/crowd_events.h"
#include "game/templates/enemy_template.h"
#include "game/templates/game_camera_template.h"
#include "game/templates/game_layers.h"
#include "game/templates/gate_template.h"
#include "game/templates/ground_template.h"
#include "game/templates/screens_template.h"
#include "game/templates/soldier_template.h"
#include "game/templates/soldiers_parent_template.h"
#include "game/templates/sounds_template.h"
#include "game/templates/tower_template.h"
#include "game/templates/tutorial_template.h"
#include "terrain/mesh_grid_template.h"
#include "terrain/terrain_generator.h"

namespace tc {
namespace {

void BuildGameScene(engine::World& world, const std::vector<std::string>& levelTemplates) {
  engine::GameObject& terrainObject = world.CreateObject("Terrain");
  auto& terrain = terrainObject.AddComponent<TerrainGenerator>();
  terrain.meshGridTemplate = kMeshGridTemplateName;

  engine::GameObject& camera = world.Instantiate(kGameCameraTemplate);
  auto& dig = camera.AddComponent<Raycaster>();
  dig.raycasterMask = engine::LayerBit(GameLayers::kDigSurface);
  dig.holeRadius = kDigHoleRadius;
  dig.terrainGenerator = &terrain;
  camera.AddComponent<DigTrail>();

  auto& spawner = world.CreateObject("LevelManager").AddComponent<LevelManager>();
  spawner.terrainGenerator = &terrain;
  spawner.levelsTemplates = levelTemplates;

  world.Instantiate(kScreensTemplate);
  world.Instantiate(kSoundsTemplate).GetComponent<DigSound>()->raycaster = &dig;
  if (!world.Find(kMusicTemplate)) world.DontDestroyOnLoad(world.Instantiate(kMusicTemplate));
#ifdef TC_DEBUG_TOOLS
  auto& tester = world.CreateObject("Tester").AddComponent<Tester>();
  tester.levelCompleteEvent = &CrowdEvents::testLevelComplete;
  tester.clickEvent = &CrowdEvents::testClick;
  world.CreateObject("DebugKeys").AddComponent<DebugKeys>();
#endif
}

}  // namespace

void RegisterGameTemplates(engine::World& world) {
  world.RegisterTemplate(kMeshGridTemplateName, BuildGroundGridTemplate);
  world.RegisterTemplate(kGameCameraTemplate, BuildGameCameraTemplate);
  world.RegisterTemplate(kSoldiersParentTemplate, BuildSoldiersParentTemplate);
  world.RegisterTemplate(kSoldierTemplate, BuildSoldierTemplate);
  world.RegisterTemplate(kMultiplierGateTemplate, BuildMultiplierGateTemplate);
  world.RegisterTemplate(kSubtractorGateTemplate, BuildSubtractorGateTemplate);
  world.RegisterTemplate(kAdderGateTemplate, BuildAdderGateTemplate);
  world.RegisterTemplate(kEnemyTemplate, BuildEnemyTemplate);
  world.RegisterTemplate(kEnemyGroupTemplate, BuildEnemyGroupTemplate);
  world.RegisterTemplate(kCoinTemplate, BuildCoinTemplate);
  world.RegisterTemplate(kTowerTemplate, BuildTowerTemplate);
  world.RegisterTemplate(kCastleTemplate, BuildCastleTemplate);
  world.RegisterTemplate(kDigSurfaceTemplate, BuildDigSurfaceTemplate);
  world.RegisterTemplate(kTrenchFloorTemplate, BuildTrenchFloorTemplate);
  world.RegisterTemplate(kScreensTemplate, BuildScreensTemplate);
  world.RegisterTemplate(kTutorialTemplate, BuildTutorialTemplate);
  world.RegisterTemplate(kSoundsTemplate, BuildSoundsTemplate);
  world.RegisterTemplate(kMusicTemplate, BuildMusicTemplate);
}

void RegisterGameScene(engine::World& world, std::vector<std::string> levelTemplates) {
  // The lambda owns the names, so they do not depend on the caller's list still existing when the
  // scene is loaded.
  world.RegisterScene(kGameSceneIndex, kGameSceneName,
                      [levelTemplates = std::move(levelTemplates)](engine::World& w) { BuildGameScene(w, levelTemplates); });
}

}  // namespace tc
