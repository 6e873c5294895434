/*
 * Sets up a game world without a window and offers shortcuts for changing it before it is drawn.
 * The constructor fills in the device, preferences, physics and templates first, because loading
 * the scene builds on them, and then steps one frame. The other methods look up the crowd or
 * terrain in the loaded world on each call, so they keep no pointers that a scene reload could
 * leave dangling.
 */
#include "game/render/level_scene.h"

#include <cmath>
#include <filesystem>

#include "ads/mox_init.h"
#include "crowd/soldiers_parent.h"
#include "flow/ui_manager.h"
#include "game/game_scene.h"
#include "game/level_templates.h"
#include "game/templates/enemy_template.h"
#include "game/templates/game_layers.h"
#include "game/templates/soldier_template.h"
#include "terrain/terrain_generator.h"

namespace tctest {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The dig input's hole radius in cells.
constexpr int kHoleRadius = 2;

}  // namespace

LevelScene::LevelScene(int level, glm::ivec2 screenSize)
    : levelIndex_(level), levels_(tc::LoadLevelFolder(std::filesystem::path(TC_ASSETS_DIR) / "levels")) {
  // The UI manager's state is static and outlives a world, so it is cleared here and again in the
  // destructor to keep one test's screens out of the next.
  tc::UIManager::ResetStatics();
  tc::MOXInit::isInit = false;
  world_.device().screenWidth = screenSize.x;
  world_.device().screenHeight = screenSize.y;
  world_.prefs().SetInt("LEVEL", level);
  world_.SetPhysics(&physics_);
  tc::ApplyGameLayerCollisions(physics_);
  tc::MOXInit::Install(world_, tc::MOXAdEditor{});
  tc::RegisterGameTemplates(world_);
  tc::RegisterGameScene(world_, tc::RegisterLevelTemplates(world_, levels_));
  world_.LoadScene(tc::kGameSceneIndex);
  world_.Step(kFrame);
}

LevelScene::~LevelScene() {
  // The world lets go of its renderer before the members are destroyed.
  world_.SetRenderer(nullptr);
  tc::UIManager::ResetStatics();
}

void LevelScene::Step(int frames) {
  for (int i = 0; i < frames; ++i) world_.Step(kFrame);
}

void LevelScene::Play() { tc::UIManager::instance->SetGame(); }

// Splits each segment into steps no longer than a grid cell, so the holes overlap into a trench:
// 1.2 units at a scale of 0.5 make 3 steps of 0.4. The stroke must not be empty. Its first point
// lies at distance zero, and the minimum of one step still digs a hole there.
void LevelScene::Dig(const std::vector<glm::vec2>& stroke) {
  auto* terrain = world_.FindObjectOfType<tc::TerrainGenerator>();
  const float step = terrain->gridScale;
  glm::vec3 previous(stroke.front().x, 0.0f, stroke.front().y);
  for (glm::vec2 p : stroke) {
    const glm::vec3 target(p.x, 0.0f, p.y);
    const int steps = std::max(1, static_cast<int>(std::ceil(glm::distance(previous, target) / step)));
    const glm::vec3 start = previous;
    for (int i = 1; i <= steps; ++i) {
      const glm::vec3 hit = start + (target - start) * (static_cast<float>(i) / static_cast<float>(steps));
      terrain->EditMeshGrids(previous, hit, kHoleRadius);
      previous = hit;
    }
  }
}

void LevelScene::DigSolution() {
  for (const auto& stroke : level().solution) Dig(stroke);
}

void LevelScene::AddSoldiers(int count) {
  engine::GameObject& crowd = world_.FindObjectOfType<tc::SoldiersParent>()->gameObject();
  for (int i = 0; i < count; ++i) {
    // Eight abreast in rows ahead of the start: inside the trench and the level's ground even
    // for hundreds.
    const glm::vec3 at(static_cast<float>(i % 8) * 0.28f - 0.98f, 0.0f, static_cast<float>(i / 8) * 0.28f);
    world_.Instantiate(tc::kSoldierTemplate, {.position = at, .parent = &crowd, .local = true});
  }
}

void LevelScene::AddEnemies(int count, float z) {
  engine::GameObject& group = world_.Instantiate(tc::kEnemyGroupTemplate, {.position = {0.0f, -0.25f, z}});
  for (int i = 0; i < count; ++i) {
    // Five abreast, centred on the group: enemy 7 stands at x 0, z 0.4.
    const glm::vec3 at(static_cast<float>(i % 5) * 0.4f - 0.8f, 0.0f, static_cast<float>(i / 5) * 0.4f);
    world_.Instantiate(tc::kEnemyTemplate, {.position = at, .parent = &group, .local = true});
  }
}

glm::vec3 LevelScene::crowdPosition() const {
  return world_.FindObjectOfType<tc::SoldiersParent>()->transform().position();
}

}  // namespace tctest
