#pragma once
#include <vector>

#include "crowd/soldiers_parent.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world.h"

// A level-like scene for the crowd benchmarks: 3 × 6 terrain grids of 64 × 64 cells of 0.25 units,
// built by the terrain generator from saved maps in which a long arena 12 units wide is dug down
// the middle, a floor under it, and a crowd of real soldiers in rows at the near end.
class CrowdArena {
 public:
  explicit CrowdArena(int soldiers);

  // One frame of a 60 Hz display.
  void Frame() { world.Step(1.0f / 60.0f); }
  int soldiersLeft() const { return crowd->transform().childCount(); }
  // The furthest soldier's z and the lowest soldier's y (a body through the floor shows here).
  float leaderZ() const;
  float lowestY() const;

  engine::PhysicsWorld physics;
  engine::World world;

 private:
  void BuildTerrain();
  void BuildCrowd(int soldiers);

  engine::Ref<tc::SoldiersParent> crowd;
};
