/*
 * Walks the whole object tree of the loaded scene to check that each listed control name belongs
 * to exactly one object, and that this object is a button with two click handlers. Names have to
 * be unique because taps in these tests find their control by name. The walk includes inactive
 * objects, so controls on closed screens are checked without opening them.
 */
#include "game/templates/screens_template.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/touch_router.h"
#include "screens_scene.h"

namespace tc {
namespace {

namespace names = ControlNames;

class ScreensTemplate : public testing_support::ScreensScene {
 protected:
  // Every object of the scene with that name, inactive ones included.
  std::vector<engine::GameObject*> AllNamed(std::string_view name) {
    std::vector<engine::GameObject*> found;
    // A std::function held by reference lets the lambda call itself; it visits a node before its
    // children, and does not test whether the node is active.
    std::function<void(engine::GameObject&)> visit = [&](engine::GameObject& object) {
      if (object.name() == name) found.push_back(&object);
      for (engine::Transform* child : object.transform().children()) visit(child->gameObject());
    };
    for (engine::GameObject* root : world->Roots()) visit(*root);
    return found;
  }
};

TEST_F(ScreensTemplate, EveryControlHasItsOwnNameAndCallsAnOperation) {
  StartWithoutAds();
  for (const char* name : {names::kPlay, names::kSettings, names::kSoundSwitch, names::kVibrationSwitch,
                           names::kCloseSettings, names::kShop, names::kCloseShop,
                           names::kGetCoin, names::kAttackBuy, names::kAttackVideo, names::kHealthBuy,
                           names::kHealthVideo, names::kPopBuy, names::kPopVideo, names::kBoxVideo,
                           names::kDoubleSold, names::kDoubleAtt, names::kNextLevel, names::kRetry,
                           names::kAdRetry}) {
    SCOPED_TRACE(name);
    const std::vector<engine::GameObject*> objects = AllNamed(name);
    // Stops the test on zero matches as well as on duplicates, so front() below has an element to
    // return.
    ASSERT_EQ(objects.size(), 1u);
    const auto* button = objects.front()->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    // Its operation and the click sound.
    EXPECT_EQ(button->onClick.size(), 2);
  }
  EXPECT_EQ(world->FindObjectsOfType<engine::TouchRouter>().size(), 1u);
}

}  // namespace
}  // namespace tc
