#pragma once
#include "crowd/game_event.h"
#include "crowd/soldier_state.h"
#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/core/ref.h"
#include "platform/core/math.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/rigidbody.h"

namespace tc {

class AmountEffector;
class HitFlash;
class SoldierAnimator;
class SoldierAttackSystem;
class SoldierDetection;
class SoldiersParent;

// One member of the player's crowd: runs forward through the trenches, sweeps its heading while a
// wall blocks the way, chases and strikes the nearest enemy, can be copied at a gate, and after the
// level's enemies are beaten runs for the centre line and the tower.
class Soldier : public engine::Component {
 public:
  SoldierState soldierState = SoldierState::Idle;
  // The companions on the own object, found before the first frame.
  engine::Ref<SoldierAnimator> soldierAnimator;
  engine::Ref<SoldierDetection> soldierDetection;
  engine::Ref<SoldierAttackSystem> attackSystem;
  float forwardForce = 0.0f;                // run and chase speed, world units per second
  engine::LayerMask terrainMask = 0;        // the ground's walls, as the probes see them
  float soldierSteeringSpeed = 0.0f;        // radians per second of heading sweep while blocked
  engine::Ref<engine::Rigidbody> rig;       // the own body, which receives the velocities
  engine::ObjectRef ragdollParent;          // the visual rig, turned to follow the motion
  float minDistanceToAttack = 0.0f;         // closer than this to its target, the soldier strikes
  float health = 0.0f;                      // hit points
  engine::ObjectRef currentTarget;          // the enemy chased or attacked
  engine::ObjectRef splashParticles;        // an inactive child effect shown at death
  engine::Ref<HitFlash> hitFlash;           // the model's flash when struck (optional)
  GameEvent* soldierAddedEvent = nullptr;   // raised when copies are made
  GameEvent* soldierAttackEvent = nullptr;  // raised every frame of attacking
  GameEvent* soldierDiedEvent = nullptr;    // raised when the soldier dies before the win
  float lookAngle = 0.0f;                   // heading sweep of free running, radians
  // Sideways pull of free running towards the crowd's centre, per unit of distance from it, as a
  // share of the run: the crowd flows through a trench as a group instead of lining its walls.
  float cohesion = 0.0f;

  // Makes `amount` copies at this soldier's position, each marked as having passed the gate, as
  // far as the crowd's cap allows; returns how many it made.
  int CreateDoubles(AmountEffector& effector, int amount);
  // Shows the splash and removes the soldier at the end of the frame.
  void Die();
  // One enemy strike.
  void TakeDamage();
  // The level's enemies are beaten: run for the centre line and the tower from now on.
  void LevelCompleteCallback();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void MoveFreely();
  // Before play begins (the menu and its panels) a level's crowd stands in its pit.
  void HoldStill();
  glm::vec3 CohesionPull() const;
  void Chase(engine::GameObject& target);
  void AttackCurrentTarget();
  void TurnRig(glm::vec3 velocity);
  bool ProbeHitsTerrain(glm::vec3 direction, float length) const;

  engine::Ref<SoldiersParent> crowd_;
};

}  // namespace tc
