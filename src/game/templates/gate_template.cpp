#include "game/templates/gate_template.h"

#include "crowd/amount_effector.h"
#include "game/templates/game_layers.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"

namespace tc {
namespace {

// Wide enough to span a trench a dozen cells across, as tall as a soldier, and thin, so that a
// soldier's body passes through it in a few frames.
constexpr glm::vec3 kTriggerSize{3.0f, 0.6f, 0.2f};
// The label stands above the ground so that it reads over the trench walls.
constexpr glm::vec3 kLabelOffset{0.0f, 0.6f, 0.0f};
constexpr float kLabelSize = 0.5f;
// Translucent, so that the crowd shows through the panel.
constexpr glm::vec4 kMultiplierColor{0.2f, 0.55f, 1.0f, 0.6f};
constexpr glm::vec4 kSubtractorColor{1.0f, 0.25f, 0.2f, 0.6f};
// One soldier doubling, and a loss that a crowd of a few soldiers can take.
constexpr int kMultiplierAmount = 2;
constexpr int kSubtractorAmount = 5;

void BuildGate(engine::GameObject& root, Effect effect, int amount, glm::vec4 color) {
  engine::World& world = root.world();
  // Soldiers walk into the trigger; the trigger layer collides with the soldier layer only.
  root.SetLayer(GameLayers::kTrigger);
  auto& trigger = root.AddComponent<engine::BoxCollider>();
  trigger.SetSize(kTriggerSize);
  trigger.SetTrigger(true);

  engine::GameObject& panel = world.CreateObject("Panel", &root);
  auto& renderer = panel.AddComponent<engine::SpriteRenderer>();
  renderer.sprite = "gate";
  engine::GameObject& label = world.CreateObject("Label", &root);
  label.transform().SetLocalPosition(kLabelOffset);
  auto& text = label.AddComponent<engine::TextMesh>();
  text.characterSize = kLabelSize;

  auto& gate = root.AddComponent<AmountEffector>();
  gate.multiplierRenderer = &renderer;
  gate.multiplierText = &text;
  gate.collider = &trigger;
  gate.effect = effect;
  gate.amount = amount;
  gate.color = color;
}

}  // namespace

void BuildMultiplierGateTemplate(engine::GameObject& root) {
  BuildGate(root, Effect::Multiplier, kMultiplierAmount, kMultiplierColor);
}

void BuildSubtractorGateTemplate(engine::GameObject& root) {
  BuildGate(root, Effect::Subtractor, kSubtractorAmount, kSubtractorColor);
}

}  // namespace tc
