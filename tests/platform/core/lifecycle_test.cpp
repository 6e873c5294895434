/*
 * Checks when a world calls component hooks and where created, copied and placed objects end up.
 * Recording components write their hooks into a journal, and the tests compare it with the
 * expected order. Creating, activating and assembling objects runs hooks without a frame, while
 * start and the updates need a Step. The last test lets a fake physics and renderer write into the
 * same journal, which fixes the order of a whole frame.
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

// The journal is declared before the world and so destroyed after it; the components in the world
// hold a reference to it.
class Lifecycle : public testing::Test {
 protected:
  Lifecycle() {
    world.RegisterTemplate("Squad", [this](GameObject& root) {
      root.AddComponent<RecordingComponent>(journal);
      GameObject& a = world.CreateObject("a", &root);
      a.AddComponent<RecordingComponent>(journal);
      GameObject& b = world.CreateObject("b", &root);
      b.AddComponent<RecordingComponent>(journal);
      // a1 is created after b but is a child of a, so the hook order a, a1, b follows the tree,
      // not the order of creation.
      world.CreateObject("a1", &a).AddComponent<RecordingComponent>(journal);
    });
  }
  std::vector<std::string> journal;
  World world;
};

TEST_F(Lifecycle, InstantiateRunsCreatedAndEnabledHooksParentFirstBeforeReturning) {
  GameObject& squad = world.Instantiate("Squad");
  EXPECT_THAT(journal, ElementsAre("Squad.awake", "Squad.enable", "a.awake", "a.enable", "a1.awake", "a1.enable",
                                   "b.awake", "b.enable"));
  EXPECT_EQ(squad.transform().childCount(), 2);
}

TEST_F(Lifecycle, StartComesBeforeTheFirstStepAndOnlyOnce) {
  world.Instantiate("Squad");
  journal.clear();
  world.Step(0.02f);
  world.Step(0.02f);
  const auto first = std::find(journal.begin(), journal.end(), "Squad.start");
  const auto update = std::find(journal.begin(), journal.end(), "Squad.update");
  ASSERT_NE(first, journal.end());
  // A missing update would leave its iterator at the end and still pass here; the count of 2 below
  // catches that.
  EXPECT_LT(first, update);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Squad.start"), 1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Squad.update"), 2);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Squad.fixed"), 2);
}

TEST_F(Lifecycle, DeactivatingAParentDisablesTheSubtreeAndReactivatingEnablesItWithoutASecondAwake) {
  GameObject& squad = world.Instantiate("Squad");
  journal.clear();
  squad.SetActive(false);
  EXPECT_THAT(journal, ElementsAre("Squad.disable", "a.disable", "a1.disable", "b.disable"));
  // a is still active itself; Find skips it because its parent is not.
  EXPECT_EQ(world.Find("a"), nullptr);
  journal.clear();
  squad.SetActive(true);
  EXPECT_THAT(journal, ElementsAre("Squad.enable", "a.enable", "a1.enable", "b.enable"));
}

TEST_F(Lifecycle, AnObjectBornInactiveAwakesWhenFirstActivated) {
  GameObject& sleeper = world.CreateObject("sleeper");
  sleeper.SetActive(false);
  sleeper.AddComponent<RecordingComponent>(journal);
  EXPECT_TRUE(journal.empty());
  sleeper.SetActive(true);
  EXPECT_THAT(journal, ElementsAre("sleeper.awake", "sleeper.enable"));
}

TEST_F(Lifecycle, DisabledComponentIsNotSteppedButItsObjectStillAwakes) {
  GameObject& object = world.CreateObject("o");
  object.SetActive(false);
  auto& c = object.AddComponent<RecordingComponent>(journal);
  // Disabled before the object first wakes, so activation gives awake without enable, and the step
  // that follows adds nothing.
  c.SetEnabled(false);
  object.SetActive(true);
  world.Step(0.02f);
  EXPECT_THAT(journal, ElementsAre("o.awake"));
  c.SetEnabled(true);
  world.Step(0.02f);
  EXPECT_THAT(journal, ElementsAre("o.awake", "o.enable", "o.start", "o.fixed", "o.update"));
}

TEST_F(Lifecycle, ACopyOfALiveObjectGetsAuthoredValuesNotRunTimeState) {
  world.RegisterTemplate("Named", [](GameObject& root) { root.SetTag("Player"); });
  // Values set in this callback count as authored, like the template's own; the two changes after
  // it do not reach the copy.
  GameObject& original = world.Instantiate("Named", {}, [](GameObject& g) { g.SetName("authored"); });
  original.SetName("changed at run time");
  original.SetTag("Other");
  GameObject& copy = world.Instantiate(original, {.position = {1, 2, 3}});
  EXPECT_EQ(copy.name(), "authored");
  EXPECT_EQ(copy.tag(), "Player");
  EXPECT_EQ(copy.transform().position(), glm::vec3(1, 2, 3));
}

TEST_F(Lifecycle, InstantiateUnderAParentPlacesLocallyOrKeepsTheWorldPlacement) {
  world.RegisterTemplate("Empty", [](GameObject&) {});
  GameObject& parent = world.CreateObject("parent");
  parent.transform().SetPosition({10, 0, 0});
  GameObject& local = world.Instantiate("Empty", {.position = {1, 0, 0}, .parent = &parent, .local = true});
  // Without the local flag the position is in world space, so under a parent at x = 10 the child
  // ends at x = 1, not 11.
  GameObject& worldPlaced = world.Instantiate("Empty", {.position = {1, 0, 0}, .parent = &parent});
  EXPECT_EQ(local.transform().position(), glm::vec3(11, 0, 0));
  EXPECT_EQ(worldPlaced.transform().position(), glm::vec3(1, 0, 0));
  EXPECT_EQ(parent.transform().childCount(), 2);
}

TEST_F(Lifecycle, UnknownTemplateIsAClearError) {
  EXPECT_THROW(world.Instantiate("Nope"), std::invalid_argument);
}

TEST(Finding, OnlyActiveObjectsAreFoundByNameTagAndType) {
  std::vector<std::string> journal;
  World world;
  GameObject& hidden = world.CreateObject("target");
  hidden.SetTag("Tower");
  hidden.AddComponent<RecordingComponent>(journal);
  hidden.SetActive(false);
  // These three searches run while the hidden object is the only target, so null can only mean
  // that inactive objects are skipped.
  EXPECT_EQ(world.Find("target"), nullptr);
  EXPECT_EQ(world.FindWithTag("Tower"), nullptr);
  EXPECT_EQ(world.FindObjectOfType<RecordingComponent>(), nullptr);
  GameObject& shown = world.CreateObject("target");
  shown.SetTag("Tower");
  shown.AddComponent<RecordingComponent>(journal);
  EXPECT_EQ(world.Find("target"), &shown);
  EXPECT_EQ(world.FindWithTag("Tower"), &shown);
  EXPECT_EQ(&world.FindObjectOfType<RecordingComponent>()->gameObject(), &shown);
}

}  // namespace

namespace {

TEST(Assembly, HooksWaitUntilTheAssemblyEndsSoFieldsCanBeSetFirst) {
  std::vector<std::string> journal;
  World world;
  GameObject& live = world.CreateObject("live");
  {
    // While this object lives, hooks are held back, even for live, which was already active. They
    // run when the inner block ends, so the journal must be compared outside it.
    engine::Assembly assembly(world);
    GameObject& fresh = world.CreateObject("fresh");
    fresh.AddComponent<RecordingComponent>(journal);
    world.CreateObject("kid", &fresh).AddComponent<RecordingComponent>(journal);
    live.AddComponent<RecordingComponent>(journal);
    EXPECT_TRUE(journal.empty());
  }
  EXPECT_THAT(journal, ElementsAre("fresh.awake", "fresh.enable", "kid.awake", "kid.enable", "live.awake",
                                   "live.enable"));
}

}  // namespace

namespace {

TEST(Instantiate, WithoutAPlacementTheTemplateKeepsItsOwnAndWithOneItIsPlaced) {
  World world;
  world.RegisterTemplate("High", [](GameObject& root) { root.transform().SetPosition({0, 12, -3}); });
  EXPECT_EQ(world.Instantiate("High").transform().position(), glm::vec3(0, 12, -3));
  // The placement replaces the template's position and is not added to it: (1, 0, 0), not (1, 12,
  // -3).
  EXPECT_EQ(world.Instantiate("High", engine::Placement{.position = {1, 0, 0}}).transform().position(),
            glm::vec3(1, 0, 0));
}

}  // namespace

namespace {

// Reports one contact of the recorded object with a trigger after every simulation step.
class OneContactPhysics : public engine::PhysicsSimulation {
 public:
  OneContactPhysics(std::vector<std::string>& journal, World& world) : journal_(journal), world_(world) {}
  void Simulate(float) override { journal_.push_back("simulate"); }
  // The objects are looked up by name at each call because they exist only once the scene has
  // loaded; if either is absent or inactive there is no contact.
  std::vector<engine::TriggerContact> TakeTriggerEnters() override {
    GameObject* body = world_.Find("o");
    GameObject* trigger = world_.Find("trigger");
    if (!body || !trigger) return {};
    return {{body->ref(), trigger->ref()}};
  }

 private:
  std::vector<std::string>& journal_;
  World& world_;
};

class NotingRenderer : public engine::FrameRenderer {
 public:
  explicit NotingRenderer(std::vector<std::string>& journal) : journal_(journal) {}
  void Draw(World&) override { journal_.push_back("draw"); }

 private:
  std::vector<std::string>& journal_;
};

TEST(FrameOrder, OneFrameRunsItsStepsInTheWrittenOrder) {
  std::vector<std::string> journal;
  World world;
  OneContactPhysics physics(journal, world);
  NotingRenderer renderer(journal);
  world.SetPhysics(&physics);
  world.SetRenderer(&renderer);
  world.RegisterScene(0, "Trench", [&](World& w) {
    journal.push_back("scene");
    GameObject& o = w.CreateObject("o");
    o.AddComponent<RecordingComponent>(journal).OnMessage("Ping", [&](const std::string&) { journal.push_back("message"); });
    w.CreateObject("trigger");
    // Destruction is put off to the end of the frame: o still gets its message, start, trigger and
    // update, and its disable and destroy come after draw.
    w.Destroy(o);
  });
  // A scene load destroys objects not marked to survive, and a delayed call is dropped with its
  // owner, so the call needs this marked owner to run.
  GameObject& keeper = world.CreateObject("keeper");
  world.DontDestroyOnLoad(keeper);
  world.DelayedCall(keeper, 0.0f, [&] { journal.push_back("delayed call"); });
  world.LoadScene("Trench");
  // No o exists yet; the message waits and is delivered after the scene load in the next Step.
  world.PostNativeMessage("o", "Ping", "");

  world.Step(engine::Time::kFixedDeltaTime);
  EXPECT_THAT(journal, ElementsAre("scene", "o.awake", "o.enable", "message", "o.start", "o.fixed", "simulate",
                                   "o.trigger", "o.update", "delayed call", "draw", "o.disable", "o.destroy"));
}

}  // namespace
