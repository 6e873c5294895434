/*
 * Drives the keyed scheduler of the service object in steps of 0.1 seconds and compares the
 * recorded firing times, then checks which service object survives and how the canvas scaler is
 * set. Actions made by Recorder append their key and the real time to a list while RunUntil steps
 * the world.
 */
#include "services/mox_tools.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/ref.h"
#include "platform/core/world.h"
#include "platform/ui/canvas_scaler.h"

namespace tc {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr float kFrame = 0.1f;

// A service object in a world stepped at 10 frames per real second.
class Scheduler : public testing::Test {
 protected:
  Scheduler() {
    MOXTools::RegisterTemplate(world);
    tools = world.Instantiate(MOXTools::kTemplateName).GetComponent<MOXTools>();
  }
  // Steps until the real clock reads the time; records each firing as "key@time".
  void RunUntil(double realTime) {
    while (world.time().unscaledTime < realTime - 1e-6) world.Step(kFrame);
  }
  std::function<void()> Recorder(const std::string& key) {
    // Rounding to tenths hides the small float errors of the summed steps: a firing at 2.1 seconds
    // reads "k@21".
    return [this, key] { fired.push_back(key + "@" + std::to_string(std::lround(world.time().unscaledTime * 10))); };
  }

  engine::World world;
  engine::Ref<MOXTools> tools;
  std::vector<std::string> fired;  // key@tenths of a real second
};

TEST_F(Scheduler, ARepeatingEntryCountsRealTimeAndFiresWhileGameTimeIsFrozen) {
  world.time().timeScale = 0.0f;
  tools->Execute(Recorder("k"), 2.0f, "k", false, 0.0f);
  RunUntil(6.5);
  // With no delay the interval is measured from the first step, at 0.1: 0.1 + 2.0 = 2.1, then 4.1
  // and 6.1.
  EXPECT_THAT(fired, ElementsAre("k@21", "k@41", "k@61"));
}

TEST_F(Scheduler, TheDelayCountsGameTimeAndAOnceEntryFiresOnlyOnce) {
  world.time().timeScale = 0.0f;
  tools->Execute(Recorder("once"), 0.0f, "once", true, 3.0f);
  RunUntil(10);
  EXPECT_THAT(fired, IsEmpty());
  world.time().timeScale = 1.0f;
  RunUntil(20);
  // The delay makes no progress during the 10 frozen seconds. Three seconds of game time then
  // bring the real clock to 13.0, and the entry fires on the following step, at 13.1.
  EXPECT_THAT(fired, ElementsAre("once@131"));
  EXPECT_FALSE(tools->eventPool.contains("once"));
}

TEST_F(Scheduler, OfTwoEntriesWithOneKeyTheOneWhoseDelayEndsFirstStays) {
  tools->Execute(Recorder("late"), 1.0f, "k", false, 2.0f);
  tools->Execute(Recorder("early"), 1.0f, "k", false, 0.5f);
  RunUntil(3.65);
  // The early entry joins at 0.5 and fires a second later, at 1.5. When the late delay ends at 2.0
  // the key is taken, so that entry is dropped; had it replaced the first, a firing near 3.0 would
  // appear.
  EXPECT_THAT(fired, ElementsAre("early@15", "early@25", "early@35"));
}

TEST_F(Scheduler, AnActionThatCancelsItsOwnKeyRunsOnceAndThePassGoesOn) {
  tools->Execute(
      [&] {
        fired.push_back("self");
        tools->RemoveKey("self");
      },
      0.5f, "self", false, 0.0f);
  tools->Execute(Recorder("next"), 0.5f, "next", false, 0.0f);
  RunUntil(1.85);
  // The first action removes its own entry while the entries are being gone through, and "next"
  // must still get its turn at 0.6.
  EXPECT_THAT(fired, ElementsAre("self", "next@6", "next@11", "next@16"));
}

TEST_F(Scheduler, CancellingDuringTheDelayDoesNotStopTheEntry) {
  tools->Execute(Recorder("k"), 0.0f, "k", true, 1.0f);
  // The key is not in the pool until the delay ends, so there is nothing to remove yet.
  tools->RemoveKey("k");
  RunUntil(1.5);
  EXPECT_THAT(fired, ElementsAre("k@11"));
}

TEST_F(Scheduler, AnEntryWhoseServiceObjectIsGoneIsNeverAdded) {
  tools->Execute(Recorder("k"), 0.0f, "k", true, 1.0f);
  world.Destroy(tools->gameObject());
  RunUntil(2);
  EXPECT_THAT(fired, IsEmpty());
}

TEST(MOXToolsTest, ALaterServiceObjectDestroysItselfAndTheFirstSurvivesSceneLoads) {
  engine::World world;
  world.RegisterScene(0, "Game", [](engine::World&) {});
  MOXTools::RegisterTemplate(world);
  const engine::ObjectRef first = world.Instantiate(MOXTools::kTemplateName).ref();
  const engine::ObjectRef second = world.Instantiate(MOXTools::kTemplateName).ref();
  world.LoadScene(0);
  world.Step(kFrame);
  EXPECT_TRUE(first);
  EXPECT_FALSE(second);
  EXPECT_EQ(first->name(), "MOXTools");
}

struct ScalerCase {
  int width, height;
  float blend;
};

class ScalerBlend : public testing::TestWithParam<ScalerCase> {};

TEST_P(ScalerBlend, LeansTowardsHeightByHowFarTheLongSideExceeds1920) {
  engine::World world;
  world.device().screenWidth = GetParam().width;
  world.device().screenHeight = GetParam().height;
  MOXTools::RegisterTemplate(world);
  const auto& tools = world.Instantiate(MOXTools::kTemplateName);
  EXPECT_FLOAT_EQ(tools.GetComponent<engine::CanvasScaler>()->matchWidthOrHeight, GetParam().blend);
}

// The expected blends follow 1 - 1920 / long side: 0 at 1920, 1 - 0.8 = 0.2 at 2400, and 1 - 1.5 =
// -0.5 at 1280. A shorter screen thus gives a negative value, which is not clamped.
INSTANTIATE_TEST_SUITE_P(Screens, ScalerBlend,
                         testing::Values(ScalerCase{1080, 1920, 0.0f}, ScalerCase{2400, 1080, 0.2f},
                                         ScalerCase{720, 1280, 1.0f - 1.5f}));

}  // namespace
}  // namespace tc
