#pragma once
#include "platform/core/component.h"

namespace engine {

class GameObject;

// Settings shared by every UI element below an object: an alpha that multiplies theirs, whether
// their controls react, and whether they catch touches. Nested groups combine: alphas multiply,
// and a control reacts (or catches touches) only if every group above it allows it. A disabled
// group component counts as absent.
class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;

  // The product of the alphas of the groups on the object and its ancestors.
  static float CombinedAlpha(const GameObject& object);
  // Whether every group on the object and its ancestors is interactable.
  static bool AllowsInteraction(const GameObject& object);
  // Whether every group on the object and its ancestors blocks raycasts.
  static bool AllowsRaycasts(const GameObject& object);
};

}  // namespace engine
