#include "crowd/raycaster.h"

#include "flow/core/game_flow.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "terrain/terrain_generator.h"

namespace tc {

void Raycaster::Start() {
  mainCamera = gameObject().GetComponent<engine::Camera>();
  world().time().targetFrameRate = 60;
}

void Raycaster::Update() {
  if (GameFlow::IsGame()) ManageRaycasting();
}

bool Raycaster::isDigging() const {
  // A stroke left open by a release outside play does not count: the finger must be down now.
  return previousPosSet && GameFlow::IsGame() && world().input().pointerHeld();
}

void Raycaster::ManageRaycasting() {
  const engine::Input& input = world().input();
  if (input.pointerHeld()) {
    const engine::Ray ray = mainCamera->ScreenPointToRay(input.pointerPosition());
    const auto hit = engine::PhysicsWorld::Of(world()).Raycast(ray.origin, ray.direction,
                                                               engine::PhysicsWorld::kUnlimited, raycasterMask);
    if (!hit) {
      // Sliding off the ground breaks the stroke; the next hit starts a new one.
      previousPosSet = false;
      return;
    }
    // A stroke's first hit becomes its own start, so that edit has zero length.
    if (!previousPosSet) {
      previousPos = hit->point;
      previousPosSet = true;
    }
    terrainGenerator->EditMeshGrids(previousPos, hit->point, holeRadius);
    previousPos = hit->point;
  } else if (input.pointerWentUp()) {
    // Otherwise the next press would be joined to the end of this stroke.
    previousPosSet = false;
  }
}

}  // namespace tc
