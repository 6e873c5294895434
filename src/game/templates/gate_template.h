#pragma once
#include "platform/core/game_object.h"

namespace tc {

// The names the game registers the two number gate templates under.
inline constexpr const char* kMultiplierGateTemplate = "MultiplierGate";
inline constexpr const char* kSubtractorGateTemplate = "SubtractorGate";

// A multiplier gate "x2": a thin trigger across the trench with its tinted panel and label.
// A level sets its own amount on the AmountEffector.
void BuildMultiplierGateTemplate(engine::GameObject& root);
// A subtractor gate "-5", built like the multiplier but red.
void BuildSubtractorGateTemplate(engine::GameObject& root);

}  // namespace tc
