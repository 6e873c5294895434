/*
 * Checks scene loading, static events, messages and scripted input. A load is requested by a call
 * and carried out in the next Step, which takes down the old scene's objects before building the
 * new ones. Because a static event can outlive the world, listeners subscribe and unsubscribe with
 * their enable and disable hooks, and the tests count handlers to prove that none is left behind.
 * The other tests set direct messages against queued ones and plan input for given frames.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/headless_runner.h"
#include "platform/core/ref.h"
#include "platform/core/world.h"
#include "recording_component.h"

using engine::GameObject;
using engine::World;
using enginetest::RecordingComponent;
using testing::ElementsAre;

namespace {

// One event for the whole process, created on the first call; handlers left in it would carry over
// into the next test.
engine::StaticEvent<int>& ScoreChanged() {
  static engine::StaticEvent<int> event;
  return event;
}

// Subscribes to a process-wide event while enabled, like the game's listeners do.
class ScoreListener : public engine::Component {
 public:
  int calls = 0;
  void OnEnable() override { ScoreChanged().Subscribe<&ScoreListener::OnScore>(*this); }
  void OnDisable() override { ScoreChanged().Unsubscribe<&ScoreListener::OnScore>(*this); }
  void OnScore(int) { ++calls; }
};

class Scenes : public testing::Test {
 protected:
  Scenes() {
    world.RegisterScene(0, "Game", [this](World& w) {
      GameObject& level = w.CreateObject("level");
      level.AddComponent<RecordingComponent>(journal);
      level.AddComponent<ScoreListener>();
      w.CreateObject("child", &level).AddComponent<RecordingComponent>(journal);
    });
    world.RegisterScene(1, "Other", [](World& w) { w.CreateObject("other"); });
    world.sceneLoaded.Subscribe([this](const std::string& name) { loaded.push_back(name); });
  }
  // Runs before the members are destroyed, so the event is already empty when the world goes.
  ~Scenes() override { ScoreChanged().Clear(); }
  std::vector<std::string> journal;
  std::vector<std::string> loaded;
  World world;
};

TEST_F(Scenes, ALoadTakesEffectAtTheStartOfTheNextFrameAndRaisesSceneLoaded) {
  world.LoadScene("Game");
  EXPECT_EQ(world.Find("level"), nullptr);
  world.Step(0.02f);
  ASSERT_NE(world.Find("level"), nullptr);
  EXPECT_THAT(loaded, ElementsAre("Game"));
  // The same Step goes on to start and update the objects, so just the first four entries are
  // compared.
  EXPECT_THAT(std::vector(journal.begin(), journal.begin() + 4),
              ElementsAre("level.awake", "level.enable", "child.awake", "child.enable"));
}

TEST_F(Scenes, AReloadDestroysTheOldObjectsKeepsSurvivorsAndLeavesNoStaleHandler) {
  GameObject& keeper = world.CreateObject("keeper");
  world.DontDestroyOnLoad(keeper);
  world.LoadScene(0);
  world.Step(0.02f);
  const engine::ObjectRef firstLevel = world.Find("level")->ref();
  EXPECT_EQ(ScoreChanged().size(), 1);

  journal.clear();
  world.LoadScene(0);
  world.Step(0.02f);
  EXPECT_FALSE(firstLevel);
  EXPECT_NE(world.Find("keeper"), nullptr);
  // The whole old tree is disabled before any of it is destroyed, and both come before the new
  // level's awake.
  EXPECT_THAT(std::vector(journal.begin(), journal.begin() + 4),
              ElementsAre("level.disable", "child.disable", "level.destroy", "child.destroy"));
  // The old listener left on disable and the new one joined; 2 would mean a stale handler.
  EXPECT_EQ(ScoreChanged().size(), 1);
  ScoreChanged().Raise(5);
  EXPECT_EQ(world.Find("level")->GetComponent<ScoreListener>()->calls, 1);
  EXPECT_THAT(loaded, ElementsAre("Game", "Game"));
}

TEST_F(Scenes, StartupHooksRunOnceBeforeTheFirstScene) {
  std::vector<std::string> order;
  // Find sees no level at the first load, giving "before"; a run at the second load would add
  // another entry.
  world.AddStartupHook([&](World& w) { order.push_back(w.Find("level") ? "after" : "before"); });
  world.LoadScene("Game");
  world.Step(0.02f);
  world.LoadScene("Other");
  world.Step(0.02f);
  EXPECT_THAT(order, ElementsAre("before"));
}

TEST(StaticEvents, HandlersRunInOrderOnTheListAsItWasAndDeadOnesAreSkipped) {
  // Declared before the world, so it outlives the handlers that point to it.
  engine::StaticEvent<> event;
  std::vector<std::string> calls;
  World world;
  struct Handler : engine::Component {
    std::vector<std::string>* calls = nullptr;
    engine::StaticEvent<>* event = nullptr;
    void Fire() {
      calls->push_back(gameObject().name());
      // Removing itself in the middle of a raise must not make the raise skip a later handler; c
      // is still called after a.
      event->Unsubscribe<&Handler::Fire>(*this);
    }
  };
  auto make = [&](const char* name) -> Handler& {
    Handler& h = world.CreateObject(name).AddComponent<Handler>();
    h.calls = &calls;
    h.event = &event;
    event.Subscribe<&Handler::Fire>(h);
    return h;
  };
  make("a");
  Handler& b = make("b");
  make("c");
  world.Destroy(b.gameObject());
  world.Step(0.02f);  // b is gone but never unsubscribed
  event.Raise();
  EXPECT_THAT(calls, ElementsAre("a", "c"));
  event.Raise();  // each handler removed itself during the first raise
  EXPECT_THAT(calls, ElementsAre("a", "c"));
}

TEST(Messages, NamedMessagesReachEveryRegisteredHandlerAndNativeOnesArriveBetweenFramesInOrder) {
  World world;
  struct Receiver : engine::Component {
    std::vector<std::string> got;
    void Awake() override {
      OnMessage("onAdClose", [this](const std::string& arg) { got.push_back("close:" + arg); });
      OnMessage("onAdShow", [this](const std::string& arg) { got.push_back("show:" + arg); });
    }
  };
  Receiver& r = world.CreateObject("SDKManager").AddComponent<Receiver>();
  // A name with no handler is ignored: no error and no entry.
  world.SendMessage(r.gameObject(), "unknown", "x");
  world.SendMessage(r.gameObject(), "onAdShow", "1");
  // Posted messages are addressed by object name and wait for the next Step, while the one sent
  // above has already arrived.
  world.PostNativeMessage("SDKManager", "onAdClose", "2");
  world.PostNativeMessage("SDKManager", "onAdShow", "3");
  EXPECT_THAT(r.got, ElementsAre("show:1"));
  world.Step(0.02f);
  EXPECT_THAT(r.got, ElementsAre("show:1", "close:2", "show:3"));
}

TEST(HeadlessRunner, ScriptedInputReachesTheFrameItNames) {
  World world;
  world.RegisterScene(0, "Empty", [](World&) {});
  engine::HeadlessRunner runner(world);
  runner.Start("Empty");
  // Frames count from 1 and Start uses none up, so after RunFrames(2) the next Step is frame 3.
  runner.Schedule({.frame = 3, .kind = engine::ScriptedInput::Kind::PointerDown, .position = {10, 20}});
  runner.Schedule({.frame = 3, .kind = engine::ScriptedInput::Kind::KeyDown, .key = engine::KeyFromName("space")});
  runner.Schedule({.frame = 5, .kind = engine::ScriptedInput::Kind::PointerUp, .position = {30, 40}});
  runner.RunFrames(2);
  EXPECT_FALSE(world.input().pointerHeld());
  runner.Step();
  EXPECT_TRUE(world.input().pointerWentDown());
  EXPECT_TRUE(world.input().KeyWentDown(engine::Key::Space));
  runner.Step();
  EXPECT_TRUE(world.input().pointerHeld());
  EXPECT_FALSE(world.input().pointerWentDown());
  runner.Step();
  EXPECT_TRUE(world.input().pointerWentUp());
  EXPECT_EQ(world.input().pointerPosition(), glm::vec2(30, 40));
}

}  // namespace
