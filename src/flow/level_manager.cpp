/*
 * Places the current level under this node, builds its ground, and moves on when the next-level
 * event is raised. The level number is read in Awake, ahead of the first placement in Start, and
 * picks a template by remainder: with 3 templates, number 4 places index 1.
 */
#include "flow/level_manager.h"

#include "flow/core/level_events.h"
#include "flow/core/stored_prefs_manager.h"
#include "flow/level.h"
#include "flow/transform_extension.h"
#include "flow/ui_manager.h"
#include "platform/core/check.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "terrain/terrain_generator.h"

namespace tc {

void LevelManager::Awake() {
  level = StoredPrefsManager::GetLevel();
  UIManager::onNextLevelButtonPressed.Subscribe<&LevelManager::SpawnNextLevel>(*this);
}

void LevelManager::Start() {
  TC_CHECK(terrainGenerator, "LevelManager on \"" + gameObject().name() + "\" needs its terrainGenerator set before it starts");
  SpawnLevel();
}

void LevelManager::SpawnLevel() {
  const int templateCount = static_cast<int>(levelsTemplates.size());
  // Runs before the empty-list check, so the old level goes even when nothing replaces it.
  TransformExtension::Clear(transform());
  if (templateCount == 0) {
    engine::LogError("LevelManager: no level templates to place");
    return;
  }
  // Levels repeat in a cycle once the last one has been played.
  const std::string& templateName = levelsTemplates[static_cast<size_t>(level % templateCount)];
  engine::GameObject& placed =
      world().Instantiate(templateName, engine::Placement{.parent = &gameObject(), .local = true});
  // The template's root must carry a Level with its data set; listeners hear of the level only
  // after its ground is built.
  terrainGenerator->GenerateTerrain(*placed.GetComponent<Level>()->GetLevelData());
  LevelEvents::onLevelInstantiated.Raise();
}

void LevelManager::SpawnNextLevel() {
  level = level + 1;
  StoredPrefsManager::SaveLevel(level);
  SpawnLevel();
}

}  // namespace tc
