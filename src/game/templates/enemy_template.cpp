#include "game/templates/enemy_template.h"

#include "crowd/effect_lifetime.h"
#include "crowd/enemy.h"
#include "crowd/enemy_animator.h"
#include "crowd/hit_flash.h"
#include "crowd/enemy_attack_system.h"
#include "crowd/enemy_detection.h"
#include "game/templates/coin_template.h"
#include "game/templates/crowd_events.h"
#include "game/templates/figure_model.h"
#include "game/templates/game_layers.h"
#include "platform/core/world.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animator.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/particle_system.h"

namespace tc {
namespace {

// The editor values of an enemy, in one place.
struct EnemyValues {
  // A little stouter than a soldier (0.15) and as tall (0.5): it fits under the ground's wall
  // band like them and reads as a foe among them.
  float radius = 0.18f;
  float height = 0.5f;
  float mass = 1.0f;
  // Slower than a running soldier (2.5), so the crowd can outrun a chasing enemy.
  float moveSpeed = 2.0f;
  // The two bodies' radii (0.33) plus a little: it strikes once it reaches its soldier.
  float minDistanceToAttack = 0.55f;
  // Slower than a soldier's 0.4 s: one enemy holds off a few soldiers, but a crowd wins.
  float attackSpeed = 0.6f;
  // Wakes as the crowd comes within reach, as soldiers notice enemies (2.5), not across the level.
  float detectionRadius = 2.5f;
  // The splash is shown for a second, then the detached effect removes itself.
  float splashSeconds = 1.0f;
  // Red foes under helmets one shade darker, drawn a little stouter than a soldier.
  glm::vec4 color = HexColor(0xE8423B);
  glm::vec4 helmetColor = HexColor(0xB52E29);
  float modelScale = 1.15f;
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

  // The enemy turns this node's forward axis against the motion; the figure under it faces -z, so
  // the enemy looks where it runs.
  engine::GameObject& model = world.CreateObject("Model", &root);
  engine::GameObject& look = world.CreateObject("Body", &model);
  look.transform().SetLocalScale(glm::vec3(values.modelScale));
  // Scaled about its centre, the figure is lifted back onto its feet.
  look.transform().SetLocalPosition({0.0f, -engine::kFigureFeetY * (values.modelScale - 1.0f), 0.0f});
  AddFigureLook(look, EnemyFigure(), values.color, values.helmetColor);
  auto& animator = look.AddComponent<engine::Animator>();
  auto& flash = look.AddComponent<HitFlash>();
  AddBlobShadow(root, 0.24f, values.height * 0.5f);

  engine::GameObject& splash = world.CreateObject("Splash", &root);
  auto& particles = splash.AddComponent<engine::ParticleSystem>();
  particles.duration = values.splashSeconds;
  particles.playOnEnable = true;
  particles.color = values.color;
  SetSplashLook(particles);
  splash.AddComponent<EffectLifetime>().seconds = values.splashSeconds;
  splash.SetActive(false);

  auto& enemy = root.AddComponent<Enemy>();
  enemy.renderer = model.ref();
  enemy.hitFlash = &flash;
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
