#pragma once
#include <string>

#include "crowd/enemy_state.h"
#include "crowd/game_event.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object_ref.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody.h"

namespace tc {

class EnemyAnimator;
class HitFlash;
class EnemyAttackSystem;
class EnemyDetection;

// A foe in one of the level's enemy groups: waits for a soldier to come near, runs at it and
// strikes it until it is gone. Its toughness grows with the stored level; dying, it drops a coin.
class Enemy : public engine::Component {
 public:
  EnemyState state = EnemyState::Idle;
  engine::ObjectRef renderer;  // the model, turned to face against the motion
  engine::Ref<engine::Rigidbody> rig;
  engine::Ref<EnemyAttackSystem> attackSystem;
  engine::Ref<EnemyDetection> enemyDetection;
  engine::Ref<EnemyAnimator> enemyAnimator;
  float moveSpeed = 0.0f;  // chase speed, world units per second
  float minDistanceToAttack = 0.0f;
  engine::ObjectRef currentTarget;  // the soldier chased or attacked
  engine::ObjectRef splashParticles;  // an inactive child effect shown at death
  engine::Ref<HitFlash> hitFlash;     // the model's flash when struck (optional)
  GameEvent* attackEvent = nullptr;
  float health = 0.0f;
  std::string coin;  // template of the coin dropped at death
  int n = 0;  // how many times death has been handled

  // One soldier strike.
  void TakeDamage();
  // Chases the given soldier from now on.
  void TargetDetectedCallback(engine::Transform& target);
  // Drops the coin at the screen point (pixels, depth in z) unless one was dropped already.
  void InstCoins(glm::vec3 pos);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Chase();
  void Die();
};

}  // namespace tc
