#include "crowd/amount_effector.h"

#include <string>

#include "platform/core/world.h"

namespace tc {

AmountEffector::OnActed AmountEffector::onActed{engine::kResetBetweenWorlds};

void AmountEffector::Start() {
  multiplierRenderer->color = color;
  ShowLabel();
}

int AmountEffector::EffectorTouchedCallback(bool& isMultiplier) {
  isMultiplier = effect != Effect::Subtractor;
  switch (effect) {
    case Effect::Multiplier:
      return amount;
    case Effect::Subtractor:
      amount -= 1;
      ShowLabel();
      if (amount <= 0) DisableGate();
      return amount;
    case Effect::Adder:
      // One soldier collects the whole bonus; the gate is spent.
      DisableGate();
      return amount;
  }
  return 0;
}

void AmountEffector::ShowLabel() {
  // A negative count keeps its own minus sign after the gate's: "-" and -1 read "--1".
  const char* sign = effect == Effect::Multiplier ? "x" : effect == Effect::Adder ? "+" : "-";
  multiplierText->text = sign + std::to_string(amount);
}

void AmountEffector::DisableGate() {
  collider->SetEnabled(false);
  multiplierRenderer->SetEnabled(false);
  multiplierText->SetEnabled(false);
  world().Destroy(gameObject(), 1.0f);
}

}  // namespace tc
