#include "crowd/soldier_detection.h"

#include <algorithm>

#include "crowd/amount_effector.h"
#include "crowd/camera_shake.h"
#include "crowd/soldier.h"
#include "crowd/tower.h"
#include "flow/core/play_trace.h"
#include "flow/core/utils.h"
#include "platform/core/check.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world.h"

namespace tc {
namespace {

// Far beyond any level, so the nearest enemy in the sphere is always the one returned.
constexpr float kTargetLimitDistance = 50000.0f;

}  // namespace

void SoldierDetection::Awake() {
  soldier = gameObject().GetComponent<Soldier>();
  TC_CHECK(soldier, "SoldierDetection on \"" + gameObject().name() + "\" needs a Soldier on the same object");
}

engine::Transform* SoldierDetection::GetTarget() {
  nearby_.clear();
  engine::PhysicsWorld::Of(world()).OverlapSphere(transform().position(), detectionRadius, enemiesMask, nearby_);
  if (nearby_.empty()) return nullptr;
  return Utils::GetClosestTransformInArray(transform(), Utils::ColliderToTransformArray(nearby_), kTargetLimitDistance);
}

void SoldierDetection::AddEffectorToTouchedEffectors(AmountEffector& effector) {
  touchedAmountEffectors.emplace_back(&effector);
}

void SoldierDetection::OnTriggerEnter(engine::GameObject& other) {
  // A soldier told to die earlier in this frame takes part in nothing more: it neither multiplies
  // nor counts a gate down nor lights the tower a second time.
  if (gameObject().isDestroyPending()) return;
  if (auto* gate = other.GetComponent<AmountEffector>()) {
    // Contacts taken in the same step as the one that closed the gate arrive after it closed.
    if (gate->isOpen()) HandleGate(*gate);
    return;
  }
  if (other.CompareTag("Tower")) {
    soldier->Die();
    if (auto* tower = other.GetComponent<Tower>()) tower->IncreaseTower();
  }
}

void SoldierDetection::HandleGate(AmountEffector& gate) {
  const engine::Ref<AmountEffector> handle(&gate);
  if (std::find(touchedAmountEffectors.begin(), touchedAmountEffectors.end(), handle) != touchedAmountEffectors.end())
    return;
  touchedAmountEffectors.push_back(handle);
  bool isMultiplier = false;
  const int count = gate.EffectorTouchedCallback(isMultiplier);
  PlayTrace::Emit("gate", {{"effect", EffectName(gate.effect)}, {"amount", count}});
  if (isMultiplier) {
    AmountEffector::onActed.Raise(gate, soldier->CreateDoubles(gate, count));
  } else {
    soldier->Die();
    AmountEffector::onActed.Raise(gate, -1);
    CameraShake::shakeRequest.Raise();
  }
}

}  // namespace tc
