#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/physics/collider.h"
#include "platform/physics/layer_mask.h"

namespace tc {

class AmountEffector;
class Soldier;

// A soldier's senses: the nearest enemy to chase, and the gates and the tower its body runs into.
class SoldierDetection : public engine::Component {
 public:
  engine::Ref<Soldier> soldier;       // the own object's soldier
  engine::LayerMask enemiesMask = 0;  // layers of the enemies' bodies
  // The gates this soldier has already reacted to; it only grows.
  std::vector<engine::Ref<AmountEffector>> touchedAmountEffectors;
  float detectionRadius = 0.0f;  // reach of the enemy search, world units

  // The nearest enemy within detectionRadius, or nullptr.
  engine::Transform* GetTarget();
  // Marks the gate as passed, so that this soldier never reacts to it.
  void AddEffectorToTouchedEffectors(AmountEffector& effector);

 protected:
  void Awake() override;
  void OnTriggerEnter(engine::GameObject& other) override;

 private:
  void HandleGate(AmountEffector& gate);

  std::vector<engine::Ref<engine::Collider>> nearby_;  // reused by every search
};

}  // namespace tc
