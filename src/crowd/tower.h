#pragma once
#include "crowd/game_event.h"
#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/core/ref.h"
#include "platform/render/particle_system.h"

namespace tc {

// The bonus tower at the end of the level. Each soldier that walks into it lights the next
// cylinder (from the bottom, in warm yellow); at the last cylinder, or 2 seconds after the latest arrival, it asks for the
// level-complete screen with 3 stars.
class Tower : public engine::Component {
 public:
  static constexpr float kIdleSeconds = 2.0f;
  static constexpr int kStars = 3;

  engine::ObjectRef cylindersParent;  // its children are the cylinders, lit in child order
  glm::vec4 litColor{1.0f, 0xD8 / 255.0f, 0x4A / 255.0f, 1.0f};  // warm yellow
  int currentCylinderIndex = 0;  // the next cylinder to light
  bool timerEnabled = false;
  float timer = 0.0f;  // seconds since the latest arrival
  engine::Ref<engine::ParticleSystem> confettiParticles;
  GameEvent* towerBonusEvent = nullptr;  // raised for each arriving soldier

  // One soldier arrived (it has just been told to die).
  void IncreaseTower();

 protected:
  void Start() override;
  void Update() override;

 private:
  int cylinderCount() const;
  void CompleteLevel();
};

}  // namespace tc
