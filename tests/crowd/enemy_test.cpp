/*
 * Steps enemies through a small hand-built world and checks how their health scales, how they die,
 * whom they chase and when they strike. The fixture supplies physics, a camera and the coin
 * template; each test then adds enemies and soldiers on separate layers and advances the world in
 * frames of 1/60 s. An enemy's health is fixed by the time AddEnemy returns, so the stored level
 * has to be written before that call. Frame counts are part of the checks, because detecting,
 * closing in and striking happen in successive frames.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "crowd/coin_manager.h"
#include "crowd/enemy.h"
#include "crowd/enemy_animator.h"
#include "crowd/enemy_attack_system.h"
#include "crowd/enemy_detection.h"
#include "crowd/game_event_listener.h"
#include "crowd/soldier.h"
#include "flow/core/game_flow.h"
#include "flow/core/play_trace.h"
#include "flow/ui_manager.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace {

using tc::Enemy;
using tc::EnemyState;
using tc::GameFlow;
using tc::UIManager;

// The two layers must differ: detection is masked to the soldier layer, so an enemy does not find
// itself or other enemies.
constexpr int kSoldierLayer = 9;
constexpr int kEnemyLayer = 10;
constexpr float kFrame = 1.0f / 60.0f;

// A scene with physics, a main camera, the coin counter's icon and a manager, in which enemies
// fight soldiers that stand still (their Soldier component is disabled, so they only take hits).
class EnemyTest : public testing::Test {
 protected:
  // Statics outlive a test, so they are reset here before anything is built, and again in the
  // destructor for whichever test runs next.
  EnemyTest() {
    UIManager::ResetStatics();
    world.SetPhysics(&physics);
    // The scene has no ground, so with gravity on the enemies' bodies would fall and the velocity
    // and distance checks would drift.
    physics.SetGravity(glm::vec3(0.0f));
    // The name must match the one AddEnemy puts in enemy.coin, and the death test counts coins by
    // their CoinManager.
    world.RegisterTemplate("Coin", [](engine::GameObject& root) {
      root.AddComponent<engine::RectTransform>();
      root.AddComponent<tc::CoinManager>();
    });
    engine::Assembly assembly(world);
    // The registered manager without its screens: it shows the coins that dying enemies drop.
    world.CreateObject("UIManager").AddComponent<UIManager>().SetEnabled(false);
    engine::GameObject& camera = world.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.transform().SetPosition({0.0f, 10.0f, -8.0f});
    camera.transform().SetRotation(glm::angleAxis(glm::radians(50.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
    camera.AddComponent<engine::Camera>();
    engine::GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& icon = world.CreateObject("Coin Icon", &canvas);
    icon.SetTag("CoinImg");
    icon.AddComponent<engine::RectTransform>().SetAnchoredPosition({400.0f, 900.0f});
  }
  ~EnemyTest() override { UIManager::ResetStatics(); }

  // Builds a complete enemy: a root with collider and body, a child model that carries the
  // animator, and a splash child. The tests derive their numbers from the values set here: speed
  // 3, attack distance 1, detection radius 5 and an attack speed of 1. Changing one of them shifts
  // the expected velocities, ranges or frame counts below.
  Enemy& AddEnemy(glm::vec3 position) {
    engine::Assembly assembly(world);
    engine::GameObject& root = world.CreateObject("Enemy");
    root.SetLayer(kEnemyLayer);
    root.transform().SetPosition(position);
    root.AddComponent<engine::SphereCollider>().SetRadius(0.3f);
    root.AddComponent<engine::Rigidbody>();
    engine::GameObject& model = world.CreateObject("Model", &root);
    auto& animator = model.AddComponent<engine::Animator>();
    engine::GameObject& splash = world.CreateObject("Splash", &root);
    // Starts hidden, so the death test can tell that dying is what shows it.
    splash.SetActive(false);
    auto& enemy = root.AddComponent<Enemy>();
    enemy.renderer = model.ref();
    enemy.moveSpeed = 3.0f;
    enemy.minDistanceToAttack = 1.0f;
    enemy.splashParticles = splash.ref();
    enemy.attackEvent = &attackEvent;
    enemy.coin = "Coin";
    auto& detection = root.AddComponent<tc::EnemyDetection>();
    detection.soldiersMask = engine::LayerBit(kSoldierLayer);
    detection.detectionRadius = 5.0f;
    root.AddComponent<tc::EnemyAttackSystem>().attackSpeed = 1.0f;
    root.AddComponent<tc::EnemyAnimator>().animator = &animator;
    return enemy;
  }
  // A soldier that stands still and only takes hits.
  tc::Soldier& AddSoldier(glm::vec3 position) {
    engine::Assembly assembly(world);
    engine::GameObject& root = world.CreateObject("Soldier");
    root.SetLayer(kSoldierLayer);
    root.transform().SetPosition(position);
    root.AddComponent<engine::SphereCollider>().SetRadius(0.3f);
    auto& soldier = root.AddComponent<tc::Soldier>();
    soldier.SetEnabled(false);
    return soldier;
  }
  // Has to run before the frames of interest, since raises that happen earlier are not counted.
  void CountAttackEvents() {
    engine::Assembly assembly(world);
    auto& listener = world.CreateObject("Attack listener").AddComponent<tc::GameEventListener>();
    listener.gameEvent = &attackEvent;
    listener.response.AddListener([this](const tc::GameEventArgs*) { ++attackEvents; });
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Step(kFrame);
  }
  // No frame runs between strikes, so the enemy is only marked for destruction and the reference
  // stays usable. The cap of 10 ends the loop for an enemy that does not die, and the result then
  // matches none of the expected counts.
  static int StrikesToKill(Enemy& enemy) {
    int strikes = 0;
    while (!enemy.gameObject().isDestroyPending() && strikes < 10) {
      enemy.TakeDamage();
      ++strikes;
    }
    return strikes;
  }

  // The event outlives the world, whose listeners leave it as they go.
  tc::GameEvent attackEvent;
  // Members are destroyed in reverse order, so physics, declared before the world, is still there
  // while the world is torn down.
  engine::PhysicsWorld physics;
  engine::World world;
  int attackEvents = 0;
};

// From level 2 on, health is 1.05 to the power of the level: 1.05 * 1.05 = 1.1025 at level 2.
// Level 1 stays at 1 instead of 1.05.
TEST_F(EnemyTest, HealthGrowsWithTheStoredLevelFromLevelTwo) {
  const struct {
    int level;
    float health;
  } cases[] = {{0, 1.0f}, {1, 1.0f}, {2, 1.1025f}, {4, 1.21550625f}, {10, 1.62889463f}};
  for (const auto& c : cases) {
    world.prefs().SetInt("LEVEL", c.level);
    EXPECT_NEAR(AddEnemy({0, 0, 0}).health, c.health, 1e-5f) << "level " << c.level;
  }
}

// Health compounds by 5% a level while a strike gains a flat 0.06 per attack upgrade, so the rows
// sit close to the tipping points. At level 4, 1.05^4 = 1.2155 is just above the plain strike of
// 1.2, which leaves a sliver of health and costs a second strike.
TEST_F(EnemyTest, StrikesNeededDependOnLevelAttackUpgradeAndDoubleAttack) {
  const struct {
    int level, attLevel, att, strikes;
  } cases[] = {
      {0, 0, 1, 1}, {1, 0, 1, 1},  // 1 hit point, strike 1.2
      {4, 0, 1, 2},                 // 1.22 against 1.2
      {4, 0, 2, 1},                 // the double-attack reward strikes 2.4
      {5, 1, 1, 2},                 // 1.28 against 1.26
      {10, 10, 1, 1},               // 1.63 against 1.8
  };
  for (const auto& c : cases) {
    world.prefs().SetInt("LEVEL", c.level);
    world.prefs().SetInt("AttLevel", c.attLevel);
    GameFlow::att = c.att;
    EXPECT_EQ(StrikesToKill(AddEnemy({0, 0, 0})), c.strikes)
        << "level " << c.level << ", attack upgrade " << c.attLevel << ", multiplier " << c.att;
  }
}

// The first strike already kills, as 1.2 exceeds the health of 1. The other two still reach the
// log line, but must not record another death or drop another coin.
TEST_F(EnemyTest, ThreeStrikesInOneFrameDropOneCoinThatPaysTenOnce) {
  Frames(1);
  Enemy& enemy = AddEnemy({1.0f, 0.0f, 4.0f});
  const glm::vec3 seenAt = engine::Camera::Main(world)->WorldToScreenPoint(enemy.transform().position());
  int deaths = 0;
  // The comparison adds 1 for a death and 0 for other trace events.
  tc::PlayTrace::SetSink([&](std::string_view event, const engine::Json&) { deaths += event == "death"; });
  engine::LogCapture log;
  for (int i = 0; i < 3; ++i) enemy.TakeDamage();
  // The sink refers to the local counter, so it is replaced before the test returns.
  tc::PlayTrace::SetSink({});

  EXPECT_EQ(enemy.n, 3);
  EXPECT_EQ(log.Count("Die:"), 3);
  EXPECT_EQ(deaths, 1);
  const auto coins = world.FindObjectsOfType<tc::CoinManager>();
  ASSERT_EQ(coins.size(), 1u);
  EXPECT_EQ(coins[0]->transform().position(), seenAt) << "the coin starts where the enemy was seen";
  engine::GameObject& splash = *enemy.splashParticles.get();
  EXPECT_TRUE(splash.activeSelf());
  EXPECT_EQ(splash.transform().parent(), nullptr) << "the splash outlives the enemy";

  // After the next frame the enemy is gone and the plain reference dangles; the ref can still be
  // asked whether its object exists.
  const engine::ObjectRef enemyRef = enemy.gameObject().ref();
  Frames(1);
  EXPECT_FALSE(enemyRef);
  // 125 frames are about 2.1 s, enough for the coin to pay out and remove itself.
  Frames(125);
  EXPECT_EQ(GameFlow::COINS, 10);
  EXPECT_TRUE(world.FindObjectsOfType<tc::CoinManager>().empty());
}

// The first frame picks the target, and the body gets its speed from the second frame on. The
// soldier at 6 lies outside the radius of 5, so the one at 4 is the only candidate.
TEST_F(EnemyTest, AnIdleEnemyChasesTheNearestSoldierInRangeWithAPerFrameBlend) {
  Enemy& enemy = AddEnemy({0, 0, 0});
  AddSoldier({0, 0, 6});  // beyond the detection radius
  tc::Soldier& near = AddSoldier({0, 0, 4});
  Frames(1);
  EXPECT_EQ(enemy.state, EnemyState::Running);
  EXPECT_EQ(enemy.currentTarget, near.gameObject().ref());

  Frames(1);
  // 30% of the way to full speed towards the target, whatever the frame time.
  EXPECT_NEAR(enemy.rig->velocity().z, 0.9f, 1e-4f);
  Frames(1);
  // The blend starts from the previous velocity: 0.9 + 0.3 * 2.1 = 1.53, which also makes Motion
  // 1.53 / 3 = 0.51.
  EXPECT_NEAR(enemy.rig->velocity().z, 0.9f + 0.3f * (3.0f - 0.9f), 1e-4f);
  const glm::vec3 facing = enemy.renderer->transform().forward();
  EXPECT_NEAR(facing.z, -1.0f, 1e-4f) << "the model faces against the motion";
  EXPECT_NEAR(enemy.enemyAnimator->animator->GetFloat("Motion"), enemy.rig->velocity().z / 3.0f, 1e-4f);
}

TEST_F(EnemyTest, AChasingEnemyKeepsItsTargetUntilItIsGoneThenTakesTheNearest) {
  Enemy& enemy = AddEnemy({0, 0, 0});
  tc::Soldier& first = AddSoldier({0, 0, 4});
  Frames(1);
  tc::Soldier& nearer = AddSoldier({2, 0, 0});
  // A second candidate at distance 3, so that taking the one at 2 after the target's loss is a
  // real choice.
  AddSoldier({-3, 0, 0});
  Frames(3);
  EXPECT_EQ(enemy.currentTarget, first.gameObject().ref()) << "no switch to a nearer soldier";

  world.Destroy(first.gameObject());
  Frames(2);  // the soldier is gone at the end of the first; the enemy notices in the second
  EXPECT_EQ(enemy.state, EnemyState::Idle);
  // Losing the target costs one idle frame; the new search happens in the frame after it.
  Frames(1);
  EXPECT_EQ(enemy.state, EnemyState::Running);
  EXPECT_EQ(enemy.currentTarget, nearer.gameObject().ref());
}

// The soldier stands at 0.8, inside the attack distance of 1, so two frames are enough to reach
// the attacking state. The event follows frames while damage follows the attack interval, hence 31
// raises but a single strike after 31 attacking frames.
TEST_F(EnemyTest, AnAttackingEnemyStrikesAtItsRateAndRaisesItsEventEveryFrame) {
  CountAttackEvents();
  Enemy& enemy = AddEnemy({0, 0, 0});
  tc::Soldier& soldier = AddSoldier({0, 0, 0.8f});
  const engine::ObjectRef soldierRef = soldier.gameObject().ref();
  Frames(2);  // detect, then close in
  ASSERT_EQ(enemy.state, EnemyState::Attacking);
  Frames(1);
  EXPECT_NEAR(soldier.health, 0.2f, 1e-5f) << "one strike of 1 at level 0";
  EXPECT_EQ(attackEvents, 1);
  Frames(30);
  EXPECT_NEAR(soldier.health, 0.2f, 1e-5f) << "no second strike within the attack interval";
  EXPECT_EQ(attackEvents, 31);
  // Together with the 30 frames above this makes 61 frames since the first strike, about 1.017 s,
  // just past the one-second interval. The remaining 0.2 health does not survive a strike of 1.
  Frames(31);
  EXPECT_FALSE(soldierRef) << "the second strike, a second after the first, kills it";
  Frames(1);
  EXPECT_EQ(enemy.state, EnemyState::Idle);
}

}  // namespace
