/*
 * Checks when destroyed objects really go and what their handles, hooks, routines and delayed
 * calls do around that moment. Destroy only marks an object; the Step that follows removes it
 * along with its subtree, and handles then read empty. A handle is matched by slot and generation,
 * so a slot can be used again without reviving an old handle. The tests mark objects, step the
 * world and compare the state before and after.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/ref.h"
#include "platform/core/world.h"
#include "recording_component.h"

using engine::GameObject;
using engine::ObjectRef;
using engine::Ref;
using engine::World;
using enginetest::RecordingComponent;
using testing::ElementsAre;

namespace {

// Counts how often its routine and its tweens ran.
struct BusyCounts {
  int routineSteps = 0;
  int delayedCalls = 0;
};
class Busy : public engine::Component {
 public:
  explicit Busy(BusyCounts& counts) : counts_(counts) {}
  void Start() override {
    StartRoutine(Tick());
    // The lambda captures this, so it must not run once the component is gone.
    world().DelayedCall(gameObject(), 0.05f, [this] { ++counts_.delayedCalls; });
  }
  engine::Routine Tick() {
    for (;;) {
      // The wait comes before the count, so the frame that starts the routine adds nothing.
      co_await engine::NextFrame{};
      ++counts_.routineSteps;
    }
  }

 private:
  // The counts live in the test, which still reads them after the component has been destroyed.
  BusyCounts& counts_;
};

TEST(Destruction, ADestroyedObjectStaysAChildUntilTheFrameEndsThenItsHandlesReadEmpty) {
  std::vector<std::string> journal;
  World world;
  GameObject& parent = world.CreateObject("parent");
  GameObject& child = world.CreateObject("child", &parent);
  auto& recorder = child.AddComponent<RecordingComponent>(journal);
  const ObjectRef handle = child.ref();
  const Ref<RecordingComponent> componentHandle = &recorder;

  world.Destroy(child);
  EXPECT_EQ(parent.transform().childCount(), 1);
  EXPECT_TRUE(handle);
  EXPECT_EQ(world.Find("child"), &child);
  // Neither disable nor destroy has run yet: both wait for the Step.
  EXPECT_THAT(journal, ElementsAre("child.awake", "child.enable"));

  world.Step(0.02f);
  EXPECT_EQ(parent.transform().childCount(), 0);
  EXPECT_FALSE(handle);
  EXPECT_FALSE(componentHandle);
  // This check ignores order; the next line fixes only that destroy comes last.
  EXPECT_THAT(journal, testing::IsSupersetOf({"child.disable", "child.destroy"}));
  EXPECT_EQ(journal.back(), "child.destroy");
}

TEST(Destruction, AReusedSlotDoesNotReviveAnOldHandle) {
  World world;
  const ObjectRef old = world.CreateObject("first").ref();
  world.Destroy(*old.get());
  world.Step(0.02f);
  const ObjectRef fresh = world.CreateObject("second").ref();
  // Without the shared slot the next check would prove little; here only the generation tells the
  // two objects apart.
  EXPECT_EQ(fresh.slot(), old.slot());
  EXPECT_FALSE(old);
  EXPECT_EQ(fresh->name(), "second");
}

TEST(Destruction, DestroyingAParentTakesItsSubtree) {
  World world;
  GameObject& parent = world.CreateObject("parent");
  const ObjectRef child = world.CreateObject("child", &parent).ref();
  world.Destroy(parent);
  world.Step(0.02f);
  EXPECT_FALSE(child);
  EXPECT_EQ(world.objectCount(), 0);
}

TEST(Destruction, DelayedDestructionWaitsForGameTime) {
  World world;
  const ObjectRef doomed = world.CreateObject("doomed").ref();
  // 0.1 s is five frames of 0.02 s, so the object is still there after four and goes in the fifth.
  world.Destroy(*doomed.get(), 0.1f);
  for (int frame = 0; frame < 4; ++frame) world.Step(0.02f);
  EXPECT_TRUE(doomed);
  world.Step(0.02f);
  EXPECT_FALSE(doomed);
}

TEST(Destruction, RoutinesAndTweensOfADestroyedOwnerNeverRunAgain) {
  World world;
  GameObject& owner = world.CreateObject("owner");
  BusyCounts counts;
  owner.AddComponent<Busy>(counts);
  world.Step(0.02f);
  world.Step(0.02f);
  // The first step starts the routine, which runs as far as its wait; the second resumes it once.
  EXPECT_EQ(counts.routineSteps, 1);
  world.Destroy(owner);
  world.Step(0.02f);  // the owner still lives during this frame, then goes
  for (int frame = 0; frame < 10; ++frame) world.Step(0.02f);
  // One more than before, from the last frame in which the owner lived; the ten later steps add
  // nothing.
  EXPECT_EQ(counts.routineSteps, 2);
  // Those ten steps cover 0.2 s, well past the 0.05 s delay, so a call left pending would have
  // shown up.
  EXPECT_EQ(counts.delayedCalls, 0);
  EXPECT_EQ(world.objectCount(), 0);
}

TEST(Destruction, DestroyedHooksMayDestroyMoreObjectsInTheSameFrame) {
  struct Chain : engine::Component {
    ObjectRef next;
    void OnDestroy() override {
      // The handle gives null if the other object has already gone, for instance when the world
      // itself ends.
      if (GameObject* n = next.get()) world().Destroy(*n);
    }
  };
  World world;
  GameObject& a = world.CreateObject("a");
  const ObjectRef b = world.CreateObject("b").ref();
  a.AddComponent<Chain>().next = b;
  world.Destroy(a);
  // A single step has to remove both objects, although b is marked only while a is being
  // destroyed.
  world.Step(0.02f);
  EXPECT_FALSE(b);
}

}  // namespace

namespace {

TEST(Destruction, AHandleFromAnEarlierWorldNeverNamesAnObjectOfALaterOne) {
  ObjectRef old;
  {
    World first;
    old = first.CreateObject("first").ref();
  }
  World second;
  const ObjectRef fresh = second.CreateObject("second").ref();
  // The second world starts again at the same slot, so generations must not start again with it,
  // or the old handle would match the new object.
  EXPECT_EQ(fresh.slot(), old.slot());
  EXPECT_FALSE(old);
  EXPECT_TRUE(fresh);
}

}  // namespace
