#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "crowd/enemy.h"
#include "crowd/soldier_animator.h"
#include "crowd/soldier_detection.h"
#include "crowd_scene.h"
#include "flow/core/level_events.h"
#include "flow/core/stored_key_ranges.h"
#include "flow/core/stored_keys.h"
#include "game/templates/crowd_events.h"
#include "platform/physics/rigidbody.h"

namespace {

// Headings are in radians: 0 runs straight ahead along z, kPi / 2 to the right and 3 * kPi / 2 to
// the left.
constexpr float kPi = 3.14159265f;

// Takes the first soldier of the crowd, so the crowd must not be empty.
tc::Soldier& OnlySoldier(tc::SoldiersParent& crowd) { return *CrowdScene::SoldiersOf(crowd).front(); }
glm::vec3 VelocityOf(tc::Soldier& soldier) { return soldier.rig->velocity(); }

// An enemy that stands still and only takes strikes, tough enough to outlast the test.
tc::Enemy& Foe(CrowdScene& scene, const std::string& name, glm::vec3 at) {
  engine::Assembly assembly(scene.world);
  engine::GameObject& foe = scene.Block(name, at, {0.3f, 0.5f, 0.3f}, tc::GameLayers::kEnemy);
  auto& enemy = foe.AddComponent<tc::Enemy>();
  enemy.SetEnabled(false);
  return enemy;
}

// Each level adds a flat 5% of the base 1.2, without compounding: level 10 gives 1.2 * 1.5 = 1.8.
TEST(Soldier, HealthGrowsWithTheStoredHealthLevel) {
  const struct {
    int healthLevel;
    float health;
  } cases[] = {{0, 1.2f}, {1, 1.26f}, {10, 1.8f}};
  for (const auto& c : cases) {
    CrowdScene scene;
    scene.world.prefs().SetInt(tc::StoredKeys::kHeaLevel, c.healthLevel);
    EXPECT_FLOAT_EQ(OnlySoldier(scene.Crowd({CrowdScene::Standing(0, 0)})).health, c.health) << c.healthLevel;
  }
}

// A strike is 1.05 to the power of the level, against a health of 1.2. Level 3 strikes 1.158 and
// leaves about 0.04, so a second strike is needed; level 4 strikes 1.216 and kills at once.
TEST(Soldier, EnemyStrikesHitHarderWithTheStoredLevel) {
  const struct {
    int level;
    int strikesToDie;
  } cases[] = {{0, 2}, {3, 2}, {4, 1}, {20, 1}};
  for (const auto& c : cases) {
    CrowdScene scene;
    scene.world.prefs().SetInt("LEVEL", c.level);
    tc::Soldier& soldier = OnlySoldier(scene.Crowd({CrowdScene::Standing(0, 0)}));
    // The soldier is gone after the last frame, so its end is checked through this ref and not
    // through the reference.
    const engine::ObjectRef object = soldier.gameObject().ref();
    const float before = soldier.health;
    soldier.TakeDamage();
    EXPECT_NEAR(before - soldier.health, std::pow(1.05f, static_cast<float>(c.level)), 1e-5f);
    int strikes = 1;
    while (!soldier.gameObject().isDestroyPending()) {
      soldier.TakeDamage();
      ++strikes;
    }
    EXPECT_EQ(strikes, c.strikesToDie) << "LEVEL " << c.level;
    scene.Frames(1);
    EXPECT_FALSE(object);
  }
}

// A player's store may hold every key at the highest value it keeps: each strike and hit point
// worked out from them is still a number, so a strike still fells a soldier and an enemy's
// health still reads as health.
TEST(Soldier, FightFiguresStayFiniteWithEveryStoredKeyAtItsHighest) {
  CrowdScene scene;
  for (const engine::PreferenceRange& range : tc::StoredKeyRanges()) {
    if (range.kind == engine::PreferenceRange::Kind::Int) scene.world.prefs().SetInt(range.key, static_cast<int>(range.highest));
    else scene.world.prefs().SetFloat(range.key, static_cast<float>(range.highest));
  }
  tc::Soldier& soldier = OnlySoldier(scene.Crowd({CrowdScene::Standing(0, 0)}));
  tc::Enemy& enemy = Foe(scene, "foe", {0, 0.5f, 3});
  EXPECT_TRUE(std::isfinite(soldier.health)) << soldier.health;
  EXPECT_TRUE(std::isfinite(enemy.health)) << enemy.health;
  enemy.TakeDamage();
  EXPECT_TRUE(std::isfinite(enemy.health)) << enemy.health;
  soldier.TakeDamage();
  EXPECT_TRUE(std::isfinite(soldier.health)) << soldier.health;
  EXPECT_TRUE(soldier.gameObject().isDestroyPending());
}

TEST(Soldier, DyingShowsTheSplashDetachedSoThatItOutlivesTheSoldier) {
  CrowdScene scene;
  tc::Soldier& soldier = OnlySoldier(scene.Crowd({CrowdScene::Standing(0, 0)}));
  // Copied before the death, because the field disappears together with the soldier.
  const engine::ObjectRef splash = soldier.splashParticles;
  ASSERT_FALSE(splash->activeSelf());
  soldier.Die();
  soldier.Die();  // a second strike in the same frame changes nothing
  scene.Frames(1);
  ASSERT_TRUE(splash);
  EXPECT_TRUE(splash->activeInHierarchy());
  EXPECT_EQ(splash->transform().parent(), nullptr);
  scene.Frames(60);
  EXPECT_FALSE(splash) << "the effect removes itself once shown";
}

TEST(Soldier, ADeathIsAnnouncedOnceAndNotForTheWinnersPouringIntoTheTower) {
  CrowdScene scene;
  std::vector<tc::Soldier*> soldiers =
      CrowdScene::SoldiersOf(scene.Crowd({CrowdScene::Standing(0, 0), CrowdScene::Standing(1, 0)}));
  const int& deaths = scene.CountRaises(tc::CrowdEvents::soldierDied);
  soldiers[0]->Die();
  soldiers[0]->Die();
  EXPECT_EQ(deaths, 1);
  soldiers[1]->LevelCompleteCallback();
  soldiers[1]->Die();
  EXPECT_EQ(deaths, 1);
}

TEST(Soldier, CreateDoublesMakesFreshCopiesThatHavePassedTheGate) {
  CrowdScene scene;
  tc::SoldiersParent& crowd = scene.Crowd({CrowdScene::Standing(0, 0)});
  // The gate stands 50 ahead, far out of reach in these few frames, so copies come only from the
  // explicit calls.
  tc::AmountEffector& gate = scene.Gate(tc::kMultiplierGateTemplate, {0, 0, 50}, 3);
  // CountRaises hands back a reference to a running counter, so added keeps up with later raises.
  const int& added = scene.CountRaises(tc::CrowdEvents::soldierAdded);
  scene.Frames(10);
  tc::Soldier& soldier = OnlySoldier(crowd);
  // The original is hurt and turned on purpose: copies with full health and a heading of 0 then
  // prove that they do not inherit its condition.
  soldier.TakeDamage();
  soldier.lookAngle = 1.0f;

  soldier.CreateDoubles(gate, 0);
  // A request for no copies still raises the event once.
  EXPECT_EQ(added, 1);
  EXPECT_EQ(crowd.transform().childCount(), 1);

  soldier.CreateDoubles(gate, 3);
  // One raise covers the whole batch of three, not one raise per copy.
  EXPECT_EQ(added, 2);
  ASSERT_EQ(crowd.transform().childCount(), 4);
  scene.Frames(1);
  for (tc::Soldier* copy : CrowdScene::SoldiersOf(crowd)) {
    if (copy == &soldier) continue;
    EXPECT_FLOAT_EQ(copy->health, 1.2f);
    EXPECT_EQ(copy->lookAngle, 0.0f);
    EXPECT_EQ(copy->soldierState, tc::SoldierState::Running);
    EXPECT_EQ(copy->forwardForce, soldier.forwardForce);
    // The copies start with the gate already in their list of touched ones, as if they had gone
    // through it themselves.
    EXPECT_THAT(copy->soldierDetection->touchedAmountEffectors, testing::ElementsAre(engine::Ref<tc::AmountEffector>(&gate)));
  }
  tc::LevelEvents::onLevelComplete.Raise();
  // Once the level is complete the call has no effect: no event and no new soldier.
  soldier.CreateDoubles(gate, 3);
  EXPECT_EQ(added, 2);
  EXPECT_EQ(crowd.transform().childCount(), 4);
}

// The sideways speed is -10 times the distance from the centre line, so 2 to the right gives -20
// and 0.5 to the left gives 5.
TEST(Soldier, AfterTheLevelIsCompleteItIsPulledToTheCentreLineWhileRunningOn) {
  const struct {
    float x;
    float sideways;
  } cases[] = {{2, -20}, {0, 0}, {-0.5f, 5}};
  for (const auto& c : cases) {
    CrowdScene scene;
    tc::Soldier& soldier = OnlySoldier(scene.Crowd({CrowdScene::Standing(c.x, 0)}));
    scene.Frames(1);
    tc::LevelEvents::onLevelComplete.Raise();
    EXPECT_EQ(soldier.soldierState, tc::SoldierState::Complete);
    // The first frame may have moved the soldier, so it is put back to the exact x that the
    // expected speed is worked out from.
    soldier.transform().SetPosition(CrowdScene::Standing(c.x, 0));
    scene.world.Step(0.0f);  // a frame with no physics step, so the written velocity shows
    EXPECT_EQ(VelocityOf(soldier), glm::vec3(c.sideways, 0, soldier.forwardForce)) << c.x;
  }
}

TEST(Soldier, ChasesTheNearestEnemyInRangeAndStrikesItAtTheLimitersRateUntilItIsGone) {
  CrowdScene scene;
  tc::Soldier& soldier = OnlySoldier(scene.Crowd({CrowdScene::Standing(0, 0)}));
  tc::Enemy& far = Foe(scene, "far", CrowdScene::Standing(1.5f, 1.5f));
  scene.Frames(1);
  ASSERT_EQ(soldier.currentTarget, far.gameObject().ref());
  // Nothing moved the body before this frame's chase, which covers 30% of the way to full speed.
  const glm::vec3 towards = glm::normalize(far.transform().position() - soldier.transform().position());
  EXPECT_NEAR(glm::distance(VelocityOf(soldier), 0.3f * soldier.forwardForce * towards), 0.0f, 0.05f);

  tc::Enemy& near = Foe(scene, "near", CrowdScene::Standing(-0.3f, 0.8f));
  // Enough health to outlast the strikes, so the target does not die before the test destroys it.
  near.health = 100.0f;
  scene.Frames(1);
  EXPECT_EQ(soldier.currentTarget, near.gameObject().ref()) << "the target is chosen afresh every frame";
  // Bounded at 60 frames, so a soldier that does not reach its target fails the assertion below
  // instead of looping forever.
  for (int frame = 0; frame < 60 && soldier.soldierState != tc::SoldierState::Attacking; ++frame) scene.Frames(1);
  ASSERT_EQ(soldier.soldierState, tc::SoldierState::Attacking);

  // Counting begins only now that the soldier is attacking, so each of the next 40 frames accounts
  // for one raise.
  const int& attackEvents = scene.CountRaises(tc::CrowdEvents::soldierAttack);
  const float healthBefore = near.health;
  // 40 frames of 0.02 s: a strike at once and one 0.4 s later, the third would fall after them.
  for (int frame = 0; frame < 40; ++frame) {
    scene.Frames(1);
    EXPECT_EQ(soldier.currentTarget, near.gameObject().ref()) << "an attacker keeps its target";
  }
  EXPECT_EQ(attackEvents, 40);
  EXPECT_NEAR(healthBefore - near.health, 2 * 1.2f, 1e-4f);

  scene.world.Destroy(near.gameObject());
  scene.Frames(1);
  EXPECT_EQ(attackEvents, 41) << "a target destroyed this frame is still there until the frame ends";
  scene.Frames(1);
  EXPECT_EQ(soldier.soldierState, tc::SoldierState::Running);
  EXPECT_EQ(attackEvents, 41);
  // The frame before went into noticing the loss; only this one picks the remaining enemy.
  scene.Frames(1);
  EXPECT_EQ(soldier.currentTarget, far.gameObject().ref());
}

TEST(Soldier, RunsStraightAheadOnOpenGroundUnderTheDigSurface) {
  CrowdScene scene;
  tc::Soldier& soldier = OnlySoldier(scene.Crowd({CrowdScene::Standing(0, 0)}));
  // The surface the dig ray hits lies lower than the soldier's top: bodies pass under it.
  scene.Block("dig surface", {0, 0.475f, 0}, {20, 0.05f, 20}, tc::GameLayers::kDigSurface);
  // Shows that the surface really is there for a ray on its layer, or running freely past it would
  // prove nothing.
  ASSERT_TRUE(scene.physics.Raycast({0, 5, 3}, {0, -1, 0}, 10, engine::LayerBit(tc::GameLayers::kDigSurface)));
  scene.Frames(40);
  EXPECT_EQ(soldier.soldierState, tc::SoldierState::Running);
  EXPECT_NEAR(soldier.transform().position().x, 0.0f, 1e-4f);
  // Ground friction takes a little of each frame's run.
  const float run = 39 * CrowdScene::kFrameTime * soldier.forwardForce;
  EXPECT_GT(soldier.transform().position().z, 0.9f * run);
  EXPECT_LE(soldier.transform().position().z, run);
  EXPECT_NEAR(VelocityOf(soldier).z, soldier.forwardForce, 0.1f * soldier.forwardForce);
}

TEST(Soldier, TheModelTurnsATenthOfTheWayAFrameToFaceAgainstTheMotion) {
  CrowdScene scene;
  tc::Soldier& soldier = OnlySoldier(scene.Crowd({CrowdScene::Standing(0, 0)}));
  scene.Frames(1);
  const engine::Transform& model = soldier.ragdollParent->transform();
  EXPECT_NEAR(glm::distance(model.forward(), glm::vec3(0, 0, -1)), 0.0f, 1e-5f);
  soldier.lookAngle = kPi / 2;  // from now on it runs to the right
  glm::vec3 expected = model.forward();
  for (int frame = 0; frame < 3; ++frame) {
    scene.Frames(1);
    // Repeats the blend by hand. The first step goes from (0, 0, -1) to (-0.1, 0, -0.9), which
    // normalizes to about (-0.11, 0, -0.99), and the next step starts from that result.
    expected = glm::normalize(expected + 0.1f * (glm::vec3(-1, 0, 0) - expected));
    EXPECT_NEAR(glm::distance(model.forward(), expected), 0.0f, 1e-4f) << frame;
  }
}

TEST(Soldier, ABlockingWallSweepsTheHeadingRightUntilTheWayIsClear) {
  CrowdScene scene;
  tc::Soldier& soldier = OnlySoldier(scene.Crowd({CrowdScene::Standing(0, 0)}));
  // A wall across the way and to the left; the right stays open.
  scene.Block("ahead", CrowdScene::Standing(-2, 0.6f), {8, 1, 0.2f});
  // The heading is recorded after every frame because a reset to 0 in between would not show in
  // the final value, but breaks the sorted order. Equal neighbours are allowed, so the heading may
  // also hold still.
  std::vector<float> angles;
  for (int frame = 0; frame < 120; ++frame) {
    scene.Frames(1);
    angles.push_back(soldier.lookAngle);
  }
  EXPECT_GT(angles.back(), 0.3f);
  EXPECT_LT(angles.back(), kPi / 2);
  EXPECT_TRUE(std::is_sorted(angles.begin(), angles.end())) << "the straight probe stays blocked, so no reset";
  EXPECT_GT(soldier.transform().position().x, 0.5f) << "runs on along the swung heading";
  EXPECT_GT(VelocityOf(soldier).x, 0.0f);
}

// A reset needs both conditions. The first half has the heading blocked and the way ahead clear,
// and snaps back to 0 within one frame; the second half has an open heading, which must stay
// exactly as set although straight ahead is clear too.
TEST(Soldier, HeadingComesBackStraightOnlyWhenBlockedWithTheWayAheadClear) {
  CrowdScene scene;
  tc::Soldier& soldier = OnlySoldier(scene.Crowd({CrowdScene::Standing(0, 0)}));
  scene.Frames(1);
  soldier.lookAngle = kPi / 2;  // heading right, into a wall; straight ahead is open
  scene.Block("right", CrowdScene::Standing(0.45f, 0), {0.2f, 1, 4});
  scene.Frames(1);
  EXPECT_EQ(soldier.lookAngle, 0.0f);
  soldier.lookAngle = 3 * kPi / 2;  // heading left, open: the swung heading is kept
  scene.Frames(5);
  EXPECT_EQ(soldier.lookAngle, 3 * kPi / 2);
  EXPECT_LT(VelocityOf(soldier).x, -0.9f * soldier.forwardForce);
}

// The steps build on one another, since each blends from the speed left by the one before. From a
// last speed of 0, a speed of 3 gives 0.1 and 1.5 gives 0.05. The second step has speed 0, yet the
// raw 3 remembered from the first puts Motion at 1.
TEST(SoldierAnimator, MotionBlendsTenPercentFromTheLastRawSpeed) {
  engine::World world;
  engine::GameObject& model = world.CreateObject("model");
  tc::SoldierAnimator& animator = model.AddComponent<tc::SoldierAnimator>();
  animator.animator = &model.AddComponent<engine::Animator>();
  const struct {
    float speed;
    float motion;
  } steps[] = {{3, 0.1f}, {0, 1.0f}, {0, 0.0f}, {1.5f, 0.05f}, {60, 1.0f}};
  for (const auto& s : steps) {
    animator.ManageAnimation(s.speed);
    EXPECT_FLOAT_EQ(animator.animator->GetFloat("Motion"), s.motion) << s.speed;
    // The raw speed is what is remembered, not the blended value, so a burst of speed affects just
    // the next call.
    EXPECT_EQ(animator.lastVelocity, s.speed);
  }
}

}  // namespace
