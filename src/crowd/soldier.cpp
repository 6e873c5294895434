#include "crowd/soldier.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "crowd/amount_effector.h"
#include "crowd/hit_flash.h"
#include "crowd/level_strength.h"
#include "crowd/soldier_animator.h"
#include "crowd/soldier_attack_system.h"
#include "crowd/soldier_detection.h"
#include "crowd/soldiers_parent.h"
#include "flow/core/crowd_limits.h"
#include "flow/core/game_flow.h"
#include "flow/core/level_events.h"
#include "flow/core/play_trace.h"
#include "flow/core/stored_keys.h"
#include "flow/core/stored_prefs_manager.h"
#include "platform/core/log.h"
#include "platform/core/number_text.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world.h"

namespace tc {
namespace {

constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};
constexpr glm::vec3 kRight{1.0f, 0.0f, 0.0f};
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
// The probes start a little below the body's centre, at the height of the trench walls.
constexpr float kProbeDrop = 0.2f;
constexpr float kStraightProbeLength = 1.5f;
// The crowd's pull never turns a soldier more than about a quarter turn off its heading.
constexpr float kMostCohesion = 0.5f;

// The menu and its panels come before play: nothing has been asked of the crowd yet.
bool BeforePlay() {
  const GameState state = GameFlow::gameState;
  return state == GameState::MENU || state == GameState::SETTINGS || state == GameState::SHOP;
}

// The unit vector along v, or zero for a zero vector (so a body at rest turns nothing).
glm::vec3 Normalized(glm::vec3 v) {
  const float length = glm::length(v);
  return length > 0.0f ? v / length : glm::vec3(0.0f);
}

}  // namespace

void Soldier::Awake() {
  const int healthLevel = world().prefs().GetInt(StoredKeys::kHeaLevel, 0);
  health = 1.2f + static_cast<float>(healthLevel) * 1.2f * 0.05f;
  LevelEvents::onLevelComplete.Subscribe<&Soldier::LevelCompleteCallback>(*this);
}

void Soldier::Start() {
  rig = gameObject().GetComponent<engine::Rigidbody>();
  soldierAnimator = gameObject().GetComponent<SoldierAnimator>();
  soldierDetection = gameObject().GetComponent<SoldierDetection>();
  attackSystem = gameObject().GetComponent<SoldierAttackSystem>();
  soldierState = SoldierState::Running;
  soldierSteeringSpeed = world().random().Range(1.0f, 2.0f);
  if (engine::Transform* parent = transform().parent()) crowd_ = parent->gameObject().GetComponent<SoldiersParent>();
}

void Soldier::Update() {
  soldierAnimator->ManageAnimation(glm::length(rig->velocity()));
  switch (soldierState) {
    case SoldierState::Complete: {
      // Pulled to the centre line in proportion to the distance from it, while running on.
      const float x = transform().position().x;
      rig->SetVelocity({-10.0f * x, 0.0f, forwardForce});
      break;
    }
    case SoldierState::Attacking:
      AttackCurrentTarget();
      break;
    case SoldierState::Running:
      if (crowd_ && crowd_->holdBeforePlay && BeforePlay()) {
        HoldStill();
        break;
      }
      // The target is chosen afresh every frame, so a nearer enemy takes over.
      if (engine::Transform* target = soldierDetection->GetTarget()) {
        currentTarget = target->gameObject().ref();
        Chase(target->gameObject());
      } else {
        MoveFreely();
      }
      break;
    case SoldierState::Idle:
    case SoldierState::Dead:
      break;
  }
}

void Soldier::MoveFreely() {
  // The forward part never goes negative: the heading swings right up to 90 degrees, back to
  // straight ahead at 180 and to the left between 180 and 360.
  const glm::vec3 heading = Normalized(std::abs(std::cos(lookAngle)) * kForward + std::sin(lookAngle) * kRight);
  const float probeLength = world().random().Range(0.5f, 1.0f);
  if (!ProbeHitsTerrain(heading, probeLength)) {
    const glm::vec3 velocity = Normalized(heading + CohesionPull()) * forwardForce;
    rig->SetVelocity(velocity);
    TurnRig(velocity);
    return;
  }
  // Blocked: keep what the physics gave the body and sweep on, unless straight ahead is clear.
  lookAngle += world().time().deltaTime * soldierSteeringSpeed;
  if (!ProbeHitsTerrain(kForward, kStraightProbeLength)) lookAngle = 0.0f;
}

glm::vec3 Soldier::CohesionPull() const {
  const SoldiersParent* crowd = crowd_.get();
  if (!crowd) return glm::vec3(0.0f);
  const float pull = cohesion * (crowd->centre().x - transform().position().x);
  return std::clamp(pull, -kMostCohesion, kMostCohesion) * kRight;
}

void Soldier::HoldStill() {
  // Gravity still settles the body on the floor.
  rig->SetVelocity({0.0f, rig->velocity().y, 0.0f});
}

void Soldier::Chase(engine::GameObject& target) {
  const glm::vec3 toTarget = target.transform().position() - transform().position();
  const glm::vec3 velocity = rig->velocity() + 0.3f * (forwardForce * Normalized(toTarget) - rig->velocity());
  rig->SetVelocity(velocity);
  TurnRig(velocity);
  if (glm::length(toTarget) < minDistanceToAttack) soldierState = SoldierState::Attacking;
}

void Soldier::AttackCurrentTarget() {
  engine::GameObject* target = currentTarget.get();
  if (!target) {
    soldierState = SoldierState::Running;
    return;
  }
  attackSystem->AttackTarget(*target);
  soldierAttackEvent->RaiseEvent();
}

void Soldier::TurnRig(glm::vec3 velocity) {
  engine::Transform& model = ragdollParent->transform();
  const glm::vec3 facing = model.forward();
  // The model's forward axis points against the motion, so it is blended towards minus it.
  model.SetForward(facing + 0.1f * (-Normalized(velocity) - facing));
}

bool Soldier::ProbeHitsTerrain(glm::vec3 direction, float length) const {
  const glm::vec3 origin = transform().position() - kProbeDrop * kUp;
  return engine::PhysicsWorld::Of(world()).Raycast(origin, direction, length, terrainMask).has_value();
}

int Soldier::CreateDoubles(AmountEffector& effector, int amount) {
  if (soldierState == SoldierState::Complete) return 0;
  soldierAddedEvent->RaiseEvent();
  engine::Transform* parent = transform().parent();
  const engine::Placement placement{transform().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                                    parent ? &parent->gameObject() : nullptr};
  // The crowd is the parent's children; copies stop at its cap.
  const int room = parent ? kMaxCrowdSize - parent->childCount() : amount;
  const int made = std::max(0, std::min(amount, room));
  for (int i = 0; i < made; ++i) {
    engine::GameObject& copy = world().Instantiate(gameObject(), placement);
    // The copy stands inside the gate that made it; it must not trigger it again.
    copy.GetComponent<SoldierDetection>()->AddEffectorToTouchedEffectors(effector);
  }
  return made;
}

void Soldier::TakeDamage() {
  const float damage = LevelStrength(StoredPrefsManager::GetLevel());
  health -= damage;
  if (hitFlash) hitFlash->Flash();
#ifndef NDEBUG
  engine::LogDebug("A" + engine::ShortestText(damage));
#endif
  if (health <= 0.0f) Die();
}

void Soldier::Die() {
  if (gameObject().isDestroyPending()) return;
  if (engine::GameObject* splash = splashParticles.get()) {
    // Detached to the top of the scene, the effect outlives the soldier.
    splash->SetActive(true);
    splash->transform().Detach();
  }
  PlayTrace::Emit("death", {{"kind", "soldier"}});
  // After the win the crowd pours into the tower, which has its own chime: no death sound then.
  if (soldierDiedEvent && soldierState != SoldierState::Complete) soldierDiedEvent->RaiseEvent();
  world().Destroy(gameObject());
}

void Soldier::LevelCompleteCallback() { soldierState = SoldierState::Complete; }

}  // namespace tc
