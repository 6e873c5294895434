/*
 * Checks whom a GameEvent calls, and in what order, while listeners come, go or switch themselves
 * off, even in the middle of a raise. Listeners built by Listen append their name to a shared
 * vector, so one comparison shows both who ran and when. Further tests cover the input component
 * that raises events and the choice between a literal and a shared float.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "crowd/float_variable.h"
#include "crowd/game_event_listener.h"
#include "crowd/tester.h"
#include "platform/core/world.h"

namespace {

using testing::ElementsAre;
using tc::GameEvent;
using tc::GameEventListener;

class GameEvents : public testing::Test {
 protected:
  // The name is captured by value because the handler outlives the argument. Handlers that a test
  // adds later run after this one, so a listener has recorded its call before it changes anything.
  GameEventListener& Listen(const std::string& name) {
    engine::Assembly assembly(world);
    auto& listener = world.CreateObject(name).AddComponent<GameEventListener>();
    listener.gameEvent = &event;
    listener.response.AddListener([this, name](const tc::GameEventArgs*) { calls.push_back(name); });
    return listener;
  }
  GameEvent event;
  GameEvent levelComplete;  // outlives the world, as event assets do
  std::vector<std::string> calls;
  engine::World world;
};

// The raise on an empty list must leave calls empty, or the final comparison would show an extra
// entry.
TEST_F(GameEvents, RaisingCallsTheLastRegisteredFirst) {
  event.RaiseEvent();  // nobody listens yet
  Listen("A");
  Listen("B");
  Listen("C");
  event.RaiseEvent();
  EXPECT_THAT(calls, ElementsAre("C", "B", "A"));
}

TEST_F(GameEvents, AListenerThatDisablesItselfMidRaiseDoesNotStopTheOthers) {
  Listen("A");
  GameEventListener& b = Listen("B");
  // B still appears in the first raise, as its name is recorded before it switches itself off; the
  // second raise must skip it.
  b.response.AddListener([&](const tc::GameEventArgs*) { b.SetEnabled(false); });
  Listen("C");
  event.RaiseEvent();
  EXPECT_THAT(calls, ElementsAre("C", "B", "A"));
  calls.clear();
  event.RaiseEvent();
  EXPECT_THAT(calls, ElementsAre("C", "A"));
}

TEST_F(GameEvents, HandlersRemovingSeveralListenersMidRaiseNeverCallAMissingOne) {
  GameEventListener& a = Listen("A");
  GameEventListener& b = Listen("B");
  GameEventListener& c = Listen("C");
  // C registered last and so runs first, which lets it take out A and B before their turn comes.
  c.response.AddListener([&](const tc::GameEventArgs*) {
    a.SetEnabled(false);
    b.SetEnabled(false);
    c.SetEnabled(false);
  });
  event.RaiseEvent();
  EXPECT_THAT(calls, ElementsAre("C"));
  EXPECT_EQ(event.listenerCount(), 0);
}

TEST_F(GameEvents, UnregisterOfAnAbsentListenerChangesNothingAndDoubleRegistrationRunsTwice) {
  GameEventListener& a = Listen("A");
  engine::Assembly assembly(world);
  GameEventListener& stranger = world.CreateObject("S").AddComponent<GameEventListener>();
  stranger.SetEnabled(false);  // never registered
  event.Unregister(stranger);
  EXPECT_EQ(event.listenerCount(), 1);
  // The same listener is not merged with its earlier registration, so one raise runs its response
  // twice.
  event.Register(a);
  event.RaiseEvent();
  EXPECT_THAT(calls, ElementsAre("A", "A"));
}

TEST_F(GameEvents, DestroyingAListenerTakesItOut) {
  GameEventListener& a = Listen("A");
  world.Destroy(a.gameObject());
  // Destruction takes effect during a step, so the raise comes after one.
  world.Step(0.02f);
  event.RaiseEvent();
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(event.listenerCount(), 0);
}

// The first frame carries both inputs and must yield only the click. Space alone in the second
// frame yields the completion, so a raise of both in the first frame would show up as an extra
// "complete".
TEST_F(GameEvents, TesterRaisesOnlyTheClickWhenPointerAndSpaceComeTogether) {
  auto& tester = world.CreateObject("tester").AddComponent<tc::Tester>();
  tester.clickEvent = &event;
  tester.levelCompleteEvent = &levelComplete;
  Listen("click");
  {
    engine::Assembly assembly(world);
    auto& done = world.CreateObject("done").AddComponent<GameEventListener>();
    done.gameEvent = &levelComplete;
    done.response.AddListener([this](const tc::GameEventArgs*) { calls.push_back("complete"); });
  }
  world.input().QueuePointerDown({1, 1});
  world.input().QueueKeyDown(engine::Key::Space);
  world.Step(0.02f);
  world.input().QueueKeyDown(engine::Key::Space);
  world.Step(0.02f);
  EXPECT_THAT(calls, ElementsAre("click", "complete"));
}

// The variable changes from 2 to 7.5 after the reference was linked to it, so a value copied at
// linking time would fail.
TEST(FloatReference, ReadsTheLiteralOrTheCurrentSharedValue) {
  tc::FloatVariable speed{2.0f};
  tc::FloatReference literal(5.0f);
  tc::FloatReference shared;
  shared.useConstant = false;
  shared.variable = &speed;
  speed.value = 7.5f;
  EXPECT_EQ(static_cast<float>(literal), 5.0f);
  EXPECT_EQ(shared.value(), 7.5f);
  EXPECT_TRUE(tc::FloatReference().useConstant);
}

}  // namespace
