#pragma once
#include <glm/glm.hpp>

#include "crowd/effect.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/static_event.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"

namespace tc {

// A number gate: a multiplier gives each passing soldier `amount` copies; a subtractor takes one
// soldier per contact, counting down, and vanishes when its count is used up; an adder gives the
// first soldier to pass `amount` copies and vanishes.
class AmountEffector : public engine::Component {
 public:
  using OnActed = engine::StaticEvent<AmountEffector&, int>;
  // A gate changed the crowd by a number of soldiers (copies made, or -1 for one taken).
  static OnActed onActed;

  engine::Ref<engine::SpriteRenderer> multiplierRenderer;  // the panel, tinted with color
  engine::Ref<engine::TextMesh> multiplierText;            // sign and count
  engine::Ref<engine::Collider> collider;                  // the trigger soldiers enter
  Effect effect = Effect::Multiplier;
  int amount = 0;         // copies per soldier, soldiers still to take, or copies once
  glm::vec4 color{1.0f};  // the panel's tint

  // Called once per soldier and gate: counts a subtractor down, tells whether the soldier gets
  // copies (multiplier, adder) or dies (subtractor) and returns the count to apply (a
  // subtractor's after the count-down).
  int EffectorTouchedCallback(bool& isMultiplier);
  // Whether the gate still takes contacts.
  bool isOpen() const { return collider && collider->isActiveAndEnabled(); }

 protected:
  void Start() override;

 private:
  void ShowLabel();
  void DisableGate();
};

}  // namespace tc
