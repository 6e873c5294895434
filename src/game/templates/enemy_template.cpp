#include "game/templates/enemy_template.h"

#include "crowd/effect_lifetime.h"
#include "crowd/enemy.h"
#include "crowd/enemy_animator.h"
#include "crowd/enemy_attack_system.h"
#include "crowd/enemy_detection.h"
#include "game/templates/coin_template.h"
#include "game/templates/crowd_events.h"
#include "game/templates/game_layers.h"
#include "platform/core/world.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animator.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"

namespace tc {
namespace {

// The editor values of an enemy, in one place.
struct EnemyValues {
  // A body the size of a soldier's, so that fights look even and bodies pile up alike.
  float radius = 0.3f;
  float height = 1.2f;
  float mass = 1.0f;
  // Slower than a running soldier, so the crowd can outrun a chasing enemy.
  float moveSpeed = 3.0f;
  // Just beyond two touching bodies (0.6 apart), so it strikes when it reaches its soldier.
  float minDistanceToAttack = 0.9f;
  // About one strike per second: a lone soldier survives a moment in a crowd fight.
  float attackSpeed = 0.9f;
  // Wakes when the crowd is a few steps away, not from across the arena.
  float detectionRadius = 5.0f;
  // A splash that outlives the enemy for a moment.
  float splashSeconds = 1.0f;
  glm::vec4 color{0.75f, 0.15f, 0.15f, 1.0f};
};

}  // namespace

void BuildEnemyTemplate(engine::GameObject& root) {
  const EnemyValues values;
  engine::World& world = root.world();
  root.SetName("Enemy");
  root.SetLayer(GameLayers::kEnemy);

  auto& body = root.AddComponent<engine::CapsuleCollider>();
  body.SetRadius(values.radius);
  body.SetHeight(values.height);
  auto& rig = root.AddComponent<engine::Rigidbody>();
  rig.SetMass(values.mass);
  // Upright at all times: only the model turns.
  rig.SetConstraints(engine::RigidbodyConstraints::FreezeRotation);

  engine::GameObject& model = world.CreateObject("Model", &root);
  model.AddComponent<engine::MeshRenderer>().material->color = values.color;
  auto& animator = model.AddComponent<engine::Animator>();

  engine::GameObject& splash = world.CreateObject("Splash", &root);
  auto& particles = splash.AddComponent<engine::ParticleSystem>();
  particles.duration = values.splashSeconds;
  particles.playOnEnable = true;
  splash.AddComponent<EffectLifetime>().seconds = values.splashSeconds;
  splash.SetActive(false);

  auto& enemy = root.AddComponent<Enemy>();
  enemy.renderer = model.ref();
  enemy.moveSpeed = values.moveSpeed;
  enemy.minDistanceToAttack = values.minDistanceToAttack;
  enemy.splashParticles = splash.ref();
  enemy.attackEvent = &CrowdEvents::enemyAttack;
  enemy.coin = kCoinTemplate;

  auto& detection = root.AddComponent<EnemyDetection>();
  detection.soldiersMask = engine::LayerBit(GameLayers::kSoldier);
  detection.detectionRadius = values.detectionRadius;
  root.AddComponent<EnemyAttackSystem>().attackSpeed = values.attackSpeed;
  root.AddComponent<EnemyAnimator>().animator = &animator;
}

void BuildEnemyGroupTemplate(engine::GameObject& root) { root.SetName("Enemies"); }

}  // namespace tc
