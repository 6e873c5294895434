#pragma once
#include <memory>

#include "platform/core/game_object.h"
#include "platform/render/texture.h"

namespace tc {

// The names the game registers the two number gate templates under.
inline constexpr const char* kMultiplierGateTemplate = "MultiplierGate";
inline constexpr const char* kSubtractorGateTemplate = "SubtractorGate";

// A multiplier gate "x2": a thin trigger across the trench with its tinted panel and label.
// A level sets its own amount on the AmountEffector.
void BuildMultiplierGateTemplate(engine::GameObject& root);
// A subtractor gate "-5", built like the multiplier but red.
void BuildSubtractorGateTemplate(engine::GameObject& root);

// The sprite name of the gates' panels, and the picture drawn for it: a pane of glass, white so
// that the gate's colour tints it, with a solid rim and two faint sheen stripes.
inline constexpr const char* kGatePanelSprite = "gate";
std::shared_ptr<const engine::Texture> GatePanelPicture();

}  // namespace tc
