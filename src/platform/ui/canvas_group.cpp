/*
 * Combines the canvas groups that apply to an object by walking from it up to the root. The three
 * queries share AllGroups, which skips disabled groups and stops at the first one failing the
 * test.
 */
#include "platform/ui/canvas_group.h"

#include "platform/core/game_object.h"

namespace engine {
namespace {

// Whether every enabled group on the object and its ancestors passes the test.
template <class Test>
bool AllGroups(const GameObject& object, Test test) {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    for (const CanvasGroup* group : t->gameObject().GetComponents<CanvasGroup>())
      if (group->enabled() && !test(*group)) return false;
  // With no enabled group the answer is true, so ungrouped objects react and catch touches.
  return true;
}

}  // namespace

float CanvasGroup::CombinedAlpha(const GameObject& object) {
  float alpha = 1.0f;
  AllGroups(object, [&](const CanvasGroup& group) {
    alpha *= group.alpha;
    // Always passing keeps the walk going to the root: alphas 0.5 and 0.5 give 0.25.
    return true;
  });
  return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  return AllGroups(object, [](const CanvasGroup& group) { return group.interactable; });
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
  return AllGroups(object, [](const CanvasGroup& group) { return group.blocksRaycasts; });
}

}  // namespace engine
