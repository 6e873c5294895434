/*
 * Shows toasts through the service object in an engine world and checks how they are placed,
 * styled and removed. The fixture registers and instantiates the service template, ShowToast adds
 * the toasts, and Shown finds them again by searching the world.
 */
#include "services/mox_toast.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/ref.h"
#include "platform/core/world.h"
#include "platform/ui/text.h"
#include "services/mox_tools.h"

namespace tc {
namespace {

class Toasts : public testing::Test {
 protected:
  Toasts() {
    MOXTools::RegisterTemplate(world);
    tools = world.Instantiate(MOXTools::kTemplateName).GetComponent<MOXTools>();
  }
  std::vector<MOXToast*> Shown() { return world.FindObjectsOfType<MOXToast>(); }

  engine::World world;
  engine::Ref<MOXTools> tools;
};

TEST_F(Toasts, AToastIsAChildOfTheServiceObjectWithTheTextSizeAndLineSpacing) {
  tools->ShowToast("奖励发放", 70);
  tools->ShowToast("second", 40);
  const std::vector<MOXToast*> toasts = Shown();
  ASSERT_EQ(toasts.size(), 2u);
  const auto* label = toasts[0]->gameObject().GetComponentInChildren<engine::Text>();
  EXPECT_EQ(label->text, "奖励发放");
  EXPECT_EQ(label->fontSize, 70);
  EXPECT_EQ(label->lineSpacing, 70.0f);
  EXPECT_EQ(toasts[1]->gameObject().GetComponentInChildren<engine::Text>()->text, "second");
  EXPECT_EQ(toasts[0]->transform().parent(), &tools->transform());
  // Made at the centre of the service object's screen canvas, it keeps that placement.
  EXPECT_EQ(tools->transform().position(), glm::vec3(540.0f, 960.0f, 0.0f));
  EXPECT_EQ(toasts[0]->transform().position(), tools->transform().position());
}

TEST_F(Toasts, AToastRemovesItselfWhenItsAnimationEndsEvenWhileTheGameIsPaused) {
  world.time().timeScale = 0.0f;
  tools->ShowToast("bye", 70);
  // Game time stands still, so it has to be real time that ends the animation. The loop stops when
  // the toast is gone or after 60 steps of 0.1, about 6 seconds, so a toast that stays fails the
  // test instead of hanging it.
  for (int frame = 0; frame < 60 && !Shown().empty(); ++frame) world.Step(0.1f);
  EXPECT_TRUE(Shown().empty());
  EXPECT_GT(world.time().unscaledTime, 1.0);
  EXPECT_TRUE(tools);
}

}  // namespace
}  // namespace tc
