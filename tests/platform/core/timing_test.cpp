/*
 * Checks game time against real time for routines, fixed steps, tweens and delayed calls. Step is
 * handed real seconds, which the world clamps and scales into game time; a wait counts one or the
 * other. The tests drive small steps and look at the frame in which something happens, so the
 * expected values follow from adding up frame times.
 */
#include <gtest/gtest.h>

#include "platform/core/world.h"

using engine::GameObject;
using engine::World;

namespace {

// Records the frame at which each of its waits is over.
class Waiter : public engine::Component {
 public:
  // Must be set before the first Step, when Start begins the routine.
  enum class What { Game, Real, Frame } what = What::Game;
  long resumedAt = -1;
  void Start() override { StartRoutine(Wait()); }
  engine::Routine Wait() {
    if (what == What::Game) co_await engine::WaitSeconds{0.1f};
    if (what == What::Real) co_await engine::WaitRealSeconds{0.1f};
    if (what == What::Frame) co_await engine::NextFrame{};
    resumedAt = world().time().frameCount;
  }
};

// Gives the frame of resumption, or -1 if the wait is not over within 20 frames.
long FrameOfResume(Waiter::What what, float timeScale) {
  World world;
  world.time().timeScale = timeScale;
  Waiter& w = world.CreateObject("w").AddComponent<Waiter>();
  w.what = what;
  for (int frame = 0; frame < 20 && w.resumedAt < 0; ++frame) world.Step(0.02f);
  return w.resumedAt;
}

TEST(Routines, GameSecondsStandStillAtTimeScaleZeroRealSecondsDoNot) {
  // The routine starts in frame 1; five 0.02 s frames later its 0.1 s are over.
  EXPECT_EQ(FrameOfResume(Waiter::What::Game, 1.0f), 6);
  EXPECT_EQ(FrameOfResume(Waiter::What::Game, 0.0f), -1);
  EXPECT_EQ(FrameOfResume(Waiter::What::Real, 0.0f), 6);
  // At half scale a frame adds 0.01 s, so 0.1 s takes ten frames after frame 1.
  EXPECT_EQ(FrameOfResume(Waiter::What::Game, 0.5f), 11);
  EXPECT_EQ(FrameOfResume(Waiter::What::Frame, 0.0f), 2);
}

TEST(Routines, TheBodyRunsAtOnceUpToItsFirstWaitAndCanBeStopped) {
  struct Counter : engine::Component {
    int count = 0;
    engine::RoutineId id = 0;
    engine::Routine Count() {
      for (;;) {
        ++count;
        // Each pass gives control back here, so the endless loop advances once per frame until it
        // is stopped.
        co_await engine::NextFrame{};
      }
    }
  };
  World world;
  Counter& c = world.CreateObject("c").AddComponent<Counter>();
  c.id = c.StartRoutine(c.Count());
  EXPECT_EQ(c.count, 1);
  world.Step(0.02f);
  world.Step(0.02f);
  EXPECT_EQ(c.count, 3);
  c.StopRoutine(c.id);
  world.Step(0.02f);
  EXPECT_EQ(c.count, 3);
}

TEST(Time, FrameTimeIsScaledAndClampedButRealTimeIsNot) {
  World world;
  world.time().timeScale = 0.5f;
  world.Step(1.0f);
  // The 1 s frame is first cut to 1/3 s and then halved; scaling first would give 0.5 s, cut to
  // 1/3 s.
  EXPECT_FLOAT_EQ(world.time().deltaTime, 0.5f / 3.0f);
  EXPECT_FLOAT_EQ(world.time().unscaledDeltaTime, 1.0f);
  EXPECT_EQ(world.time().frameCount, 1);
}

class FixedStepCounter : public engine::Component {
 public:
  int steps = 0;

 protected:
  void FixedUpdate() override { ++steps; }
};

// A time scale of 10^15 asks for 10^16 steps in one frame; the loop runs its cap and goes on.
TEST(Time, AFrameRunsAtMostItsCapOfFixedStepsAndDropsTheRest) {
  World world;
  auto& counter = world.CreateObject("counter").AddComponent<FixedStepCounter>();
  world.Step(0.0f);  // starts the counter
  world.time().timeScale = 1e15f;
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(counter.steps, engine::Time::kMaxFixedStepsPerFrame);
  world.time().timeScale = 1.0f;
  world.Step(0.02f);
  // One more step, not another full cap: the steps left over from the frame before were dropped.
  EXPECT_EQ(counter.steps, engine::Time::kMaxFixedStepsPerFrame + 1);
}

TEST(Tweens, MovesEaseOutQuadAndCallTheirCompletionOnce) {
  World world;
  GameObject& mover = world.CreateObject("mover");
  int completions = 0;
  world.Move(mover, {10, 0, 0}, 0.1f, [&] { ++completions; });
  world.Step(0.05f);  // halfway: out-quad gives 0.75
  EXPECT_NEAR(mover.transform().position().x, 7.5f, 1e-4f);
  world.Step(0.05f);
  // This step is past the end; it must neither move the object on nor call the completion again.
  world.Step(0.05f);
  EXPECT_EQ(mover.transform().position(), glm::vec3(10, 0, 0));
  EXPECT_EQ(completions, 1);
}

TEST(Tweens, LocalYMoveAndDelayedCallFollowGameTime) {
  World world;
  GameObject& parent = world.CreateObject("parent");
  parent.transform().SetPosition({0, 5, 0});
  GameObject& cylinder = world.CreateObject("cylinder", &parent);
  cylinder.transform().SetLocalPosition({1, 0, 2});
  // The tween runs in the parent's space: y goes 0, 1, 2 while x and z stay, and the parent's
  // height of 5 has no effect.
  world.MoveLocalY(cylinder, 2.0f, 0.04f, engine::TweenEase::Linear);
  bool called = false;
  world.DelayedCall(cylinder, 0.1f, [&] { called = true; });
  world.Step(0.02f);
  EXPECT_NEAR(cylinder.transform().localPosition().y, 1.0f, 1e-5f);
  world.Step(0.02f);
  EXPECT_EQ(cylinder.transform().localPosition(), glm::vec3(1, 2, 2));
  world.time().timeScale = 0.0f;
  for (int i = 0; i < 10; ++i) world.Step(0.02f);
  EXPECT_FALSE(called);
  world.time().timeScale = 1.0f;
  // 0.04 s had passed before the pause and the ten stopped frames add nothing, so three more
  // frames reach 0.1 s.
  for (int i = 0; i < 3; ++i) world.Step(0.02f);
  EXPECT_TRUE(called);
}

TEST(Tweens, ADelayedCallWhoseOwnerIsGoneNeverRuns) {
  World world;
  GameObject& owner = world.CreateObject("owner");
  bool called = false;
  // Due in the third frame of 0.02 s; five are run, well past that point.
  world.DelayedCall(owner, 0.05f, [&] { called = true; });
  world.Destroy(owner);  // gone at the end of the first frame, before the call is due
  for (int i = 0; i < 5; ++i) world.Step(0.02f);
  EXPECT_FALSE(called);
}

}  // namespace
