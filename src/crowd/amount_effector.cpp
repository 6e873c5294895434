#include "crowd/amount_effector.h"

#include <string>

#include "platform/core/world.h"

namespace tc {

void AmountEffector::Start() {
  multiplierRenderer->color = color;
  ShowLabel();
}

int AmountEffector::EffectorTouchedCallback(bool& isMultiplier) {
  if (effect == Effect::Subtractor) {
    amount -= 1;
    ShowLabel();
    if (amount <= 0) DisableGate();
  }
  isMultiplier = effect == Effect::Multiplier;
  return amount;
}

void AmountEffector::ShowLabel() {
  // A negative count keeps its own minus sign after the gate's: "-" and -1 read "--1".
  multiplierText->text = (effect == Effect::Multiplier ? "x" : "-") + std::to_string(amount);
}

void AmountEffector::DisableGate() {
  collider->SetEnabled(false);
  multiplierRenderer->SetEnabled(false);
  multiplierText->SetEnabled(false);
  world().Destroy(gameObject(), 1.0f);
}

}  // namespace tc
