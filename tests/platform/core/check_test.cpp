/*
 * Checks that misuse of the world ends the process with a message naming the culprit, and that two
 * awkward but legal situations leave the world working. The death tests run the faulty statement
 * in a child process and match its error output. The others let a template builder throw, or
 * register scenes while a load is pending, and then look at what the world does next.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "platform/core/ref.h"
#include "platform/core/world.h"
#include "recording_component.h"

using engine::GameObject;
using engine::World;
using enginetest::RecordingComponent;
using testing::ElementsAre;

namespace {

TEST(ChecksDeathTest, AParentUnderItsOwnDescendantIsNamedInsteadOfRecursingForEver) {
  World world;
  GameObject& top = world.CreateObject("top");
  GameObject& middle = world.CreateObject("middle", &top);
  GameObject& bottom = world.CreateObject("bottom", &middle);
  EXPECT_DEATH(top.transform().SetParent(&bottom.transform()),
               "\"top\" cannot be moved under \"bottom\", which is itself or one of its descendants");
  // The child process died in the check above, not this one, so the tree is still intact here. An
  // object also counts as being under itself.
  EXPECT_DEATH(top.transform().SetParent(&top.transform()), "\"top\" cannot be moved under \"top\"");
}

TEST(ChecksDeathTest, AnEmptyHandleUsedNamesItsSlotAndGeneration) {
  World world;
  GameObject& doomed = world.CreateObject("doomed");
  const engine::Ref<RecordingComponent> component = nullptr;
  // The expected text is a regular expression, hence the escaped brackets. A handle that was never
  // set reads as slot 0, generation 0, and gets a different message from one whose object is gone.
  EXPECT_DEATH((void)component->enabled(), "a handle to a component \\(slot 0, generation 0\\) was used, but it was never set");
  const engine::ObjectRef ref = doomed.ref();
  world.Destroy(doomed);
  // Destroy only marks the object; the handle stays valid until this step has finished.
  world.Step(0.02f);
  EXPECT_DEATH((void)ref->name(),
               "a handle to an object \\(slot " + std::to_string(ref.slot()) + ", generation " +
                   std::to_string(ref.generation()) + "\\) was used, but its object has been destroyed");
}

TEST(ChecksDeathTest, WorldsEndingOutOfCreationOrderAreReported) {
  // Plain local variables would be destroyed in reverse order by the language, so pointers are
  // needed to end the older world first.
  EXPECT_DEATH(
      {
        auto older = std::make_unique<World>();
        auto newer = std::make_unique<World>();
        older.reset();
      },
      "worlds must end in the reverse order of their creation");
}

TEST(Checks, ATemplateBuilderThatThrowsLeavesLaterObjectsTheirHooks) {
  std::vector<std::string> journal;
  World world;
  world.RegisterTemplate("Broken", [](GameObject&) { throw std::runtime_error("bad authored value"); });
  EXPECT_THROW(world.Instantiate("Broken"), std::runtime_error);
  // No step follows, so both hooks must run as the component is added. A world that still believed
  // it was inside the failed build would hold them back.
  world.CreateObject("later").AddComponent<RecordingComponent>(journal);
  EXPECT_THAT(journal, ElementsAre("later.awake", "later.enable"));
}

TEST(Checks, ScenesRegisteredWhileALoadWaitsLeaveThatLoadIntact) {
  World world;
  std::vector<std::string> built;
  world.RegisterScene(0, "First", [&](World&) { built.push_back("First"); });
  // The load only waits here; the scene is built by the Step below, after the list has grown.
  world.LoadScene("First");
  // Enough registrations to move the scene list in memory.
  for (int i = 1; i < 64; ++i)
    world.RegisterScene(i, "Scene" + std::to_string(i), [&, i](World&) { built.push_back("Scene" + std::to_string(i)); });
  world.Step(0.02f);
  EXPECT_THAT(built, ElementsAre("First"));
  EXPECT_EQ(world.activeSceneName(), "First");
}

}  // namespace
