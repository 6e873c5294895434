#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "game/level_file.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world.h"

namespace tctest {

// A shipped level in the game scene, built headless and past its first frame, for drawing: the
// crowd can be grown, enemies added and the level's solution dug.
class LevelScene {
 public:
  LevelScene(int level, glm::ivec2 screenSize);
  ~LevelScene();

  engine::World& world() { return world_; }
  const tc::LevelDefinition& level() const { return levels_.at(static_cast<size_t>(levelIndex_)); }
  void Step(int frames = 1);
  // Starts play (the state the menu's play button sets).
  void Play();
  // Digs along a stroke of world (x, z) points the way a finger does, in grid-cell steps.
  void Dig(const std::vector<glm::vec2>& stroke);
  // Digs every stroke of the level's solution.
  void DigSolution();
  // Adds soldiers to the crowd in rows ahead of its start, and enemies in a block at z.
  void AddSoldiers(int count);
  void AddEnemies(int count, float z);
  // The crowd root's world position.
  glm::vec3 crowdPosition() const;

 private:
  int levelIndex_;
  std::vector<tc::LevelDefinition> levels_;
  engine::PhysicsWorld physics_;  // outlives the world, whose colliders it holds
  engine::World world_;
};

}  // namespace tctest
