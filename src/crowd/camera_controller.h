#pragma once
#include "crowd/camera_state.h"
#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace engine {
class Transform;
}

namespace tc {

// Moves the game camera along the level's forward axis: a fixed distance behind the leading
// soldier during play, then, once the enemies are beaten, the same distance in front of the
// bonus tower at half the rate. Only the camera's z changes.
class CameraController : public engine::Component {
 public:
  static constexpr float kDistance = 5.0f;

  CameraState cameraState = CameraState::Following;
  engine::ObjectRef soldiersParent;  // the crowd root, set when a level is spawned
  float moveSpeed = 0.0f;  // share of the remaining distance covered per frame while following

  // Takes the crowd root of the level just spawned.
  void FindSoldiersParent();
  void StartLookingAtTower();

 protected:
  void Awake() override;
  void Update() override;

 private:
  // The soldier furthest ahead (first child on ties), or nullptr; none at or behind z = -5.
  engine::Transform* LeadingSoldier() const;
  void BlendTowards(float targetZ, float rate);
};

}  // namespace tc
