#include "game/templates/gate_template.h"

#include "crowd/amount_effector.h"
#include "crowd/top_bar_fade.h"
#include "game/templates/figure_model.h"
#include "game/templates/game_layers.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"

namespace tc {
namespace {

// As tall as a soldier, and thin, so that a soldier's body passes through it in a few frames.
constexpr glm::vec3 kTriggerSize{kGateWidth, 0.6f, 0.2f};
// The frame: two posts either side of the trigger and a bar across their tops; the translucent
// panel fills it from the floor up.
constexpr float kPanelHeight = 1.3f;
constexpr float kPostWidth = 0.14f;
// The label stands over the bar, big enough to read from the camera's height.
constexpr glm::vec3 kLabelOffset{0.0f, kPanelHeight + 0.55f, 0.0f};
constexpr float kLabelSize = 0.8f;
// Translucent, so that the crowd shows through the panel.
// The panel's picture keeps about half of this inside its rim.
const glm::vec4 kMultiplierColor = HexColor(0x3FA9FF, 0.85f);
const glm::vec4 kSubtractorColor = HexColor(0xFF4F4F, 0.85f);
const glm::vec4 kAdderColor = HexColor(0x4FD98A, 0.85f);
const glm::vec4 kFrameColor = HexColor(0xF4F7FB);

const std::shared_ptr<engine::Mesh>& GateFrameMesh() {
  // Shared by every gate, so that all frames draw together.
  static const std::shared_ptr<engine::Mesh> mesh = [] {
    const float x = kTriggerSize.x * 0.5f + kPostWidth * 0.5f;
    const float top = kPanelHeight + kPostWidth;
    return engine::MeshBuilder()
        .Box({-x, top * 0.5f, 0.0f}, {kPostWidth, top, kPostWidth})
        .Box({x, top * 0.5f, 0.0f}, {kPostWidth, top, kPostWidth})
        .Box({0.0f, kPanelHeight + kPostWidth * 0.5f, 0.0f}, {2.0f * x + kPostWidth, kPostWidth, kPostWidth})
        .Build();
  }();
  return mesh;
}

// One soldier doubling, and a loss that a crowd of a few soldiers can take.
constexpr int kMultiplierAmount = 2;
constexpr int kSubtractorAmount = 5;
constexpr int kAdderAmount = 10;

void BuildGate(engine::GameObject& root, Effect effect, int amount, glm::vec4 color) {
  engine::World& world = root.world();
  // Soldiers walk into the trigger; the trigger layer collides with the soldier layer only.
  root.SetLayer(GameLayers::kTrigger);
  auto& trigger = root.AddComponent<engine::BoxCollider>();
  trigger.SetSize(kTriggerSize);
  trigger.SetTrigger(true);

  engine::GameObject& frame = world.CreateObject("Frame", &root);
  frame.AddComponent<engine::MeshFilter>().mesh = GateFrameMesh();
  frame.AddComponent<engine::MeshRenderer>().material->color = kFrameColor;
  engine::GameObject& panel = world.CreateObject("Panel", &root);
  panel.transform().SetLocalPosition({0.0f, kPanelHeight * 0.5f, 0.0f});
  panel.transform().SetLocalScale({kTriggerSize.x, kPanelHeight, 1.0f});
  auto& renderer = panel.AddComponent<engine::SpriteRenderer>();
  renderer.sprite = kGatePanelSprite;
  engine::GameObject& label = world.CreateObject("Label", &root);
  label.transform().SetLocalPosition(kLabelOffset);
  auto& text = label.AddComponent<engine::TextMesh>();
  text.characterSize = kLabelSize;
  label.AddComponent<TopBarFade>().label = &text;

  auto& gate = root.AddComponent<AmountEffector>();
  gate.multiplierRenderer = &renderer;
  gate.multiplierText = &text;
  gate.collider = &trigger;
  gate.effect = effect;
  gate.amount = amount;
  gate.color = color;
}

}  // namespace

std::shared_ptr<const engine::Texture> GatePanelPicture() {
  constexpr int kWidth = 96, kHeight = 48, kRim = 3;
  auto picture = std::make_shared<engine::Texture>();
  picture->width = kWidth;
  picture->height = kHeight;
  picture->rgba.reserve(kWidth * kHeight * 4);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const bool rim = x < kRim || y < kRim || x >= kWidth - kRim || y >= kHeight - kRim;
      // Denser towards the bottom, with two diagonal stripes of sheen.
      const float depth = static_cast<float>(y) / static_cast<float>(kHeight - 1);
      const int diagonal = (x + y) % 64;
      const bool sheen = (diagonal >= 14 && diagonal < 20) || (diagonal >= 24 && diagonal < 27);
      const float alpha = rim ? 1.0f : 0.42f + 0.18f * depth + (sheen ? 0.2f : 0.0f);
      picture->rgba.insert(picture->rgba.end(), {255, 255, 255, static_cast<std::uint8_t>(alpha * 255.0f)});
    }
  picture->version = 1;
  return picture;
}

void BuildMultiplierGateTemplate(engine::GameObject& root) {
  BuildGate(root, Effect::Multiplier, kMultiplierAmount, kMultiplierColor);
}

void BuildSubtractorGateTemplate(engine::GameObject& root) {
  BuildGate(root, Effect::Subtractor, kSubtractorAmount, kSubtractorColor);
}

void BuildAdderGateTemplate(engine::GameObject& root) { BuildGate(root, Effect::Adder, kAdderAmount, kAdderColor); }

}  // namespace tc
