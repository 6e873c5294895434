/*
 * Moves the camera along z in two phases driven by level events. A spawned level supplies the
 * crowd root whose leader is followed, and level completion switches the target to the tower. Both
 * phases share BlendTowards, and the camera holds still while its target is missing.
 */
#include "crowd/camera_controller.h"

#include <algorithm>

#include "crowd/soldiers_parent.h"
#include "crowd/tower.h"
#include "flow/core/level_events.h"
#include "platform/core/world.h"

namespace tc {

void CameraController::Awake() {
  LevelEvents::onLevelInstantiated.Subscribe<&CameraController::FindSoldiersParent>(*this);
  LevelEvents::onLevelComplete.Subscribe<&CameraController::StartLookingAtTower>(*this);
}

void CameraController::FindSoldiersParent() {
  SoldiersParent* crowd = world().FindObjectOfType<SoldiersParent>();
  soldiersParent = crowd ? crowd->gameObject().ref() : engine::ObjectRef{};
}

void CameraController::StartLookingAtTower() { cameraState = CameraState::LookingAtTower; }

void CameraController::Update() {
  if (cameraState == CameraState::Following) {
    if (const engine::Transform* leader = LeadingSoldier()) BlendTowards(leader->position().z, moveSpeed);
    return;
  }
  // Searched every frame: the tower may come and go with the level.
  if (const Tower* tower = world().FindObjectOfType<Tower>()) BlendTowards(tower->transform().position().z, moveSpeed * 0.5f);
}

engine::Transform* CameraController::LeadingSoldier() const {
  const engine::GameObject* crowd = soldiersParent.get();
  if (!crowd) return nullptr;
  // Starting at -5 with a strict comparison excludes soldiers at or behind that depth and keeps
  // the first of equals.
  float bestZ = -kDistance;
  engine::Transform* leader = nullptr;
  for (engine::Transform* soldier : crowd->transform().children()) {
    const float z = soldier->position().z;
    if (z > bestZ) {
      bestZ = z;
      leader = soldier;
    }
  }
  return leader;
}

void CameraController::BlendTowards(float targetZ, float rate) {
  // A share of the remaining distance per frame, not scaled by the frame time.
  glm::vec3 position = transform().position();
  // With the target at 20, the camera at 5 and a rate of 0.1, the gap is 10 and the camera moves
  // to 6. Clamping the rate prevents overshooting.
  position.z += (targetZ - kDistance - position.z) * std::clamp(rate, 0.0f, 1.0f);
  transform().SetPosition(position);
}

}  // namespace tc
