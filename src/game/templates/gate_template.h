#pragma once
#include <memory>

#include "platform/core/game_object.h"
#include "platform/render/texture.h"

namespace tc {

// The names the game registers the two number gate templates under.
inline constexpr const char* kMultiplierGateTemplate = "MultiplierGate";
inline constexpr const char* kSubtractorGateTemplate = "SubtractorGate";
inline constexpr const char* kAdderGateTemplate = "AdderGate";

// The width of every gate's trigger across the trench: wider than the widest trench one dig stroke
// opens, so a stroke through a gate always leads the crowd through it.
inline constexpr float kGateWidth = 4.0f;

// A multiplier gate "x2": a thin trigger across the trench with its tinted panel and label.
// A level sets its own amount on the AmountEffector.
void BuildMultiplierGateTemplate(engine::GameObject& root);
// A subtractor gate "-5", built like the multiplier but red.
void BuildSubtractorGateTemplate(engine::GameObject& root);
// An adder gate "+10", built like the multiplier but green: the first soldier through gets the
// copies, then the gate vanishes.
void BuildAdderGateTemplate(engine::GameObject& root);

// The sprite name of the gates' panels, and the picture drawn for it: a pane of glass, white so
// that the gate's colour tints it, with a solid rim and two faint sheen stripes.
inline constexpr const char* kGatePanelSprite = "gate";
std::shared_ptr<const engine::Texture> GatePanelPicture();

}  // namespace tc
