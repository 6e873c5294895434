#include "crowd/enemy.h"

#include "crowd/coin_manager.h"
#include "crowd/enemy_animator.h"
#include "crowd/enemy_attack_system.h"
#include "crowd/enemy_detection.h"
#include "crowd/hit_flash.h"
#include "crowd/level_strength.h"
#include "flow/core/game_flow.h"
#include "flow/core/play_trace.h"
#include "flow/core/stored_keys.h"
#include "flow/core/stored_prefs_manager.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"

namespace tc {
namespace {

// A zero vector has no direction: it stays zero instead of turning into NaNs that would reach
// the physics and the model's rotation.
glm::vec3 DirectionOrZero(glm::vec3 v) {
  const float length = glm::length(v);
  return length > 0.0f ? v / length : glm::vec3(0.0f);
}

}  // namespace

void Enemy::Awake() {
  const int level = StoredPrefsManager::GetLevel();
  // Levels 0 and 1 both give 1 hit point; toughness grows from level 2 on.
  health = level >= 2 ? LevelStrength(level) : 1.0f;
}

void Enemy::Start() {
  rig = gameObject().GetComponent<engine::Rigidbody>();
  attackSystem = gameObject().GetComponent<EnemyAttackSystem>();
  enemyDetection = gameObject().GetComponent<EnemyDetection>();
  enemyAnimator = gameObject().GetComponent<EnemyAnimator>();
}

void Enemy::Update() {
  switch (state) {
    case EnemyState::Attacking:
      if (!currentTarget) {
        state = EnemyState::Idle;
        break;
      }
      attackSystem->AttackTarget(*currentTarget.get());
      attackEvent->RaiseEvent();
      break;
    case EnemyState::Running:
      Chase();
      break;
    case EnemyState::Idle:
      // The target is chosen only here: a chasing enemy keeps its soldier until it is gone.
      if (engine::Transform* target = enemyDetection->GetTarget()) TargetDetectedCallback(*target);
      break;
    case EnemyState::Dead:
      break;
  }
  enemyAnimator->ManageAnimation(glm::length(rig->velocity()));
}

void Enemy::TargetDetectedCallback(engine::Transform& target) {
  currentTarget = target.gameObject().ref();
  state = EnemyState::Running;
}

void Enemy::Chase() {
  engine::GameObject* target = currentTarget.get();
  if (!target) {
    state = EnemyState::Idle;
    return;
  }
  const glm::vec3 toTarget = target->transform().position() - transform().position();
  const glm::vec3 dir = DirectionOrZero(toTarget);
  glm::vec3 velocity = rig->velocity();
  velocity += 0.3f * (moveSpeed * dir - velocity);
  rig->SetVelocity(velocity);
  // The model's forward axis points against the motion.
  const glm::vec3 heading = DirectionOrZero(velocity);
  if (heading != glm::vec3(0.0f)) renderer->transform().SetForward(-heading);
  if (glm::length(toTarget) < minDistanceToAttack) state = EnemyState::Attacking;
}

void Enemy::TakeDamage() {
  const float attackLevel = static_cast<float>(world().prefs().GetInt(StoredKeys::kAttLevel, 0));
  const float attackMultiplier = static_cast<float>(GameFlow::att);
  health -= (attackLevel * 1.2f * 0.05f + 1.2f) * attackMultiplier;
  if (hitFlash) hitFlash->Flash();
  if (health > 0.0f) return;
  engine::GameObject& splash = *splashParticles.get();
  splash.SetActive(true);
  splash.transform().Detach();
  // Several strikes in one frame may each land here; only the first death drops a coin.
  Die();
}

void Enemy::Die() {
  ++n;
  engine::LogDebug("Die:");
  if (n == 1) PlayTrace::Emit("death", {{"kind", "enemy"}});
  const glm::vec3 screenPoint = engine::Camera::Main(world())->WorldToScreenPoint(transform().position());
  InstCoins(screenPoint);
  world().Destroy(gameObject());
}

void Enemy::InstCoins(glm::vec3 pos) {
  if (n > 1) return;
  world().Instantiate(coin, engine::Placement{.position = pos});
}

}  // namespace tc
