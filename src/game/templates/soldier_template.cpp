#include "game/templates/soldier_template.h"

#include "crowd/effect_lifetime.h"
#include "crowd/hit_flash.h"
#include "crowd/landing_squash.h"
#include "crowd/soldier.h"
#include "crowd/soldier_animator.h"
#include "crowd/soldier_attack_system.h"
#include "crowd/soldier_detection.h"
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

// Half a unit tall, so that a soldier fits under the ground's 0.5-unit wall band and its probes,
// 0.2 below the centre, meet the walls of the trench it runs in.
constexpr float kBodyHeight = 0.5f;
// Thin enough for a crowd of several abreast in a trench a few cells wide.
constexpr float kBodyRadius = 0.15f;
// The figure drawn a little larger than the body that collides, so that it reads at phone size
// from the camera behind the crowd without making the crowd any wider for the trenches.
constexpr float kModelScale = 1.3f;
// A brisk run that still reads as "fast" (Motion 1 from 3 units per second) only when pushed.
constexpr float kForwardForce = 2.5f;
// Half a unit sideways of the crowd's centre, a soldier running free turns about 15 degrees
// towards it: enough to keep a crowd together through a bend, too little to pull it off a wall's
// way round.
constexpr float kCohesion = 0.55f;
// Touching distance: the two bodies' radii plus a little.
constexpr float kMinDistanceToAttack = 0.5f;
// Two and a half strikes a second: a fight lasts long enough to be seen.
constexpr float kAttackSpeed = 0.4f;
// The splash is shown for a second, then the detached effect removes itself.
constexpr float kSplashSeconds = 1.0f;
// The bright blue crowd with bare faces.
const glm::vec4 kBodyColor = HexColor(0x2F7BFF);
const glm::vec4 kFaceColor = HexColor(0xFFD2A6);

}  // namespace

void BuildSoldierTemplate(engine::GameObject& root) {
  engine::World& world = root.world();
  root.SetName(kSoldierTemplate);
  root.SetLayer(GameLayers::kSoldier);

  auto& body = root.AddComponent<engine::CapsuleCollider>();
  body.SetRadius(kBodyRadius);
  body.SetHeight(kBodyHeight);
  auto& rigidbody = root.AddComponent<engine::Rigidbody>();
  // Upright at all times: the heading is the soldier's own, never a tumble from a wall contact.
  rigidbody.SetConstraints(engine::RigidbodyConstraints::FreezeRotation);

  engine::GameObject& figure = world.CreateObject("Figure", &root);
  figure.transform().SetLocalScale(glm::vec3(kModelScale));
  // Scaled about its centre, the figure is lifted back onto its feet.
  figure.transform().SetLocalPosition({0.0f, -engine::kFigureFeetY * (kModelScale - 1.0f), 0.0f});
  engine::GameObject& model = world.CreateObject("Model", &figure);
  // The soldier turns its model's forward axis against the motion; the figure faces -z, so a
  // soldier looks where it runs.
  model.transform().SetLocalRotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));
  auto& animator = model.AddComponent<engine::Animator>();
  AddFigureLook(model, SoldierFigure(), kBodyColor, kFaceColor);
  model.AddComponent<LandingSquash>();
  auto& flash = model.AddComponent<HitFlash>();
  AddBlobShadow(root, 0.17f, kBodyHeight * 0.5f);
  engine::GameObject& splash = world.CreateObject("Splash", &root);
  auto& particles = splash.AddComponent<engine::ParticleSystem>();
  particles.duration = kSplashSeconds * 0.9f;
  particles.playOnEnable = true;
  particles.color = kBodyColor;
  SetSplashLook(particles);
  splash.AddComponent<EffectLifetime>().seconds = kSplashSeconds;
  splash.SetActive(false);

  auto& soldier = root.AddComponent<Soldier>();
  soldier.forwardForce = kForwardForce;
  soldier.cohesion = kCohesion;
  soldier.terrainMask = engine::LayerBit(GameLayers::kTerrain);
  soldier.minDistanceToAttack = kMinDistanceToAttack;
  soldier.ragdollParent = model.ref();
  soldier.hitFlash = &flash;
  soldier.splashParticles = splash.ref();
  soldier.soldierAddedEvent = &CrowdEvents::soldierAdded;
  soldier.soldierAttackEvent = &CrowdEvents::soldierAttack;
  soldier.soldierDiedEvent = &CrowdEvents::soldierDied;

  root.AddComponent<SoldierAnimator>().animator = &animator;
  root.AddComponent<SoldierAttackSystem>().attackSpeed = kAttackSpeed;
  auto& detection = root.AddComponent<SoldierDetection>();
  detection.enemiesMask = engine::LayerBit(GameLayers::kEnemy);
  detection.detectionRadius = kSoldierDetectionRadius;
}

}  // namespace tc
