/*
 * Puts a button with a text label under two nested full-screen groups and checks what the pair
 * does to everything below them. Each row builds a fresh scene, applies one set of switches to the
 * outer object and one to the inner, then reads alpha from the label and interaction and raycasts
 * from the button. Alphas multiply, while one enabled group that says no is enough to switch off
 * interaction or raycasts.
 */
#include <gtest/gtest.h>

#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "ui_scene.h"

namespace {

struct GroupSettings {
  float alpha;
  bool interactable, blocks, enabled;
};

struct NestingCase {
  GroupSettings outer, inner;
  float alpha;
  bool interaction, raycasts;
};

TEST(CanvasGroup, NestedGroupsCombine) {
  // The switches are independent: in the fifth row alpha 0 with blocking off still leaves the
  // button interactable.
  const NestingCase cases[] = {
      {{1, true, true, true}, {1, true, true, true}, 1.0f, true, true},
      {{0.5f, true, true, true}, {0.5f, true, true, true}, 0.25f, true, true},
      {{1, false, true, true}, {1, true, true, true}, 1.0f, false, true},
      {{1, true, true, true}, {1, false, false, true}, 1.0f, false, false},
      {{0, true, false, true}, {1, true, true, true}, 0.0f, true, false},
      // A disabled group counts as absent.
      {{0, false, false, false}, {0.5f, true, true, true}, 0.5f, true, true},
  };
  for (const NestingCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "outer alpha " << c.outer.alpha << ", inner alpha " << c.inner.alpha);
    UiScene scene;
    auto apply = [](engine::GameObject& object, const GroupSettings& settings) {
      auto& group = object.AddComponent<engine::CanvasGroup>();
      group.alpha = settings.alpha;
      group.interactable = settings.interactable;
      group.blocksRaycasts = settings.blocks;
      group.SetEnabled(settings.enabled);
    };
    engine::GameObject& outer = scene.AddRect("outer", {0, 0}, {1080, 1920});
    apply(outer, c.outer);
    engine::GameObject& inner = scene.AddRect("inner", {0, 0}, {1080, 1920}, &outer);
    apply(inner, c.inner);
    engine::Button& button = scene.AddButton("button", {100, 100}, {200, 100}, &inner);
    auto& label = scene.world.CreateObject("label", &button.gameObject()).AddComponent<engine::Text>();
    label.color.a = 0.5f;

    EXPECT_FLOAT_EQ(engine::CanvasGroup::CombinedAlpha(label.gameObject()), c.alpha);
    // The label's own alpha joins the product last: two groups at 0.5 give 0.25, and the label
    // shows at 0.125.
    EXPECT_FLOAT_EQ(label.visibleAlpha(), c.alpha * 0.5f);
    EXPECT_EQ(button.IsInteractable(), c.interaction);
    EXPECT_EQ(engine::CanvasGroup::AllowsRaycasts(button.gameObject()), c.raycasts);
  }
}

}  // namespace
