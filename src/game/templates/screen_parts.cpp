#include "game/templates/screen_parts.h"

#include <stdexcept>

#include "game/templates/crowd_events.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace tc::ScreenParts {
namespace {

engine::GameObject* FindBelow(engine::GameObject& root, std::string_view name) {
  for (engine::Transform* child : root.transform().children()) {
    engine::GameObject& object = child->gameObject();
    if (object.name() == name) return &object;
    if (engine::GameObject* found = FindBelow(object, name)) return found;
  }
  return nullptr;
}

constexpr glm::vec4 kCaptionColour{1.0f, 1.0f, 1.0f, 1.0f};
// Captions take this share of their button's height.
constexpr float kCaptionHeightShare = 0.45f;

}  // namespace

engine::GameObject& Area(engine::GameObject& parent, const std::string& name, glm::vec2 centre, glm::vec2 size) {
  engine::GameObject& object = parent.world().CreateObject(name, &parent);
  auto& area = object.AddComponent<engine::RectTransform>();
  area.SetSizeDelta(size);
  area.SetAnchoredPosition(centre);
  return object;
}

engine::GameObject& Stretched(engine::GameObject& parent, const std::string& name) {
  engine::GameObject& object = parent.world().CreateObject(name, &parent);
  auto& area = object.AddComponent<engine::RectTransform>();
  area.SetAnchorMin({0.0f, 0.0f});
  area.SetAnchorMax({1.0f, 1.0f});
  area.SetSizeDelta({0.0f, 0.0f});
  area.SetAnchoredPosition({0.0f, 0.0f});
  return object;
}

engine::CanvasGroup& Screen(engine::GameObject& parent, const std::string& name) {
  return Stretched(parent, name).AddComponent<engine::CanvasGroup>();
}

engine::Image& Picture(engine::GameObject& parent, const std::string& name, glm::vec2 centre, glm::vec2 size,
                       const std::string& sprite, glm::vec4 colour) {
  auto& image = Area(parent, name, centre, size).AddComponent<engine::Image>();
  image.sprite = sprite;
  image.color = colour;
  image.raycastTarget = false;
  return image;
}

engine::Text& Label(engine::GameObject& parent, const std::string& name, glm::vec2 centre, glm::vec2 size,
                    const std::string& text, int fontSize) {
  auto& label = Area(parent, name, centre, size).AddComponent<engine::Text>();
  label.text = text;
  label.fontSize = fontSize;
  label.alignment = engine::TextAnchor::MiddleCenter;
  label.raycastTarget = false;
  return label;
}

engine::Button& Button(engine::GameObject& parent, const std::string& name, glm::vec2 centre, glm::vec2 size,
                       const std::string& caption, glm::vec4 colour) {
  engine::GameObject& object = Area(parent, name, centre, size);
  object.AddComponent<engine::Image>().color = colour;
  engine::Button& button = AddButton(object);
  engine::Text& label = Label(object, name + "Caption", {0.0f, 0.0f}, size, caption,
                              static_cast<int>(size.y * kCaptionHeightShare));
  label.color = kCaptionColour;
  return button;
}

engine::Button& AddButton(engine::GameObject& object) {
  auto& button = object.AddComponent<engine::Button>();
  // First of its handlers, so the click sounds before whatever the button does.
  button.onClick.Subscribe([] { CrowdEvents::buttonClicked.RaiseEvent(); });
  return button;
}

engine::GameObject& Named(engine::GameObject& root, std::string_view name) {
  engine::GameObject* found = FindBelow(root, name);
  if (!found) throw std::logic_error("the screens have no object named \"" + std::string(name) + "\"");
  return *found;
}

}  // namespace tc::ScreenParts
