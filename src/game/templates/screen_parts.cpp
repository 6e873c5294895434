/*
 * The building blocks the screens are made of. Area and Stretched create an object with its
 * rectangle under a parent, and the pictures, labels, buttons and screens add their components on
 * top of these. Builders return a reference to the part a caller goes on to use, such as the
 * button to subscribe to or the text to update. Buttons get their click sound in AddButton, and
 * Named finds a finished part again by its name.
 */
#include "game/templates/screen_parts.h"

#include <algorithm>
#include <stdexcept>

#include "flow/scale_in_on_show.h"
#include "game/templates/crowd_events.h"
#include "platform/core/utf8.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/outline.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace tc::ScreenParts {
namespace {

// Searches depth first: a child is compared before its own descendants, and those before the next
// sibling. With duplicate names the first in that order wins, and the root itself is never
// compared.
engine::GameObject* FindBelow(engine::GameObject& root, std::string_view name) {
  for (engine::Transform* child : root.transform().children()) {
    engine::GameObject& object = child->gameObject();
    if (object.name() == name) return &object;
    if (engine::GameObject* found = FindBelow(object, name)) return found;
  }
  return nullptr;
}

constexpr glm::vec4 kCaptionColour{1.0f, 1.0f, 1.0f, 1.0f};
// Captions take this share of their button's height, up to the button size of the look.
constexpr float kCaptionHeightShare = 0.42f;
// The panel picture's shadow reaches this far beyond its plate.
constexpr float kPanelShadowMargin = 32.0f;
// Icons on buttons take this share of the button's height.
constexpr float kIconHeightShare = 0.56f;

// The caption's size: a share of the button's height, small enough for the caption to fit on one
// line of the room it has (a Chinese character is about one em wide).
int CaptionSize(glm::vec2 room, const std::string& caption) {
  const int byHeight = std::min(Look::kButton, static_cast<int>(room.y * kCaptionHeightShare));
  // Counts characters, not bytes, as a Chinese character takes three bytes in UTF-8. The minimum
  // of one keeps an empty caption from dividing by zero.
  const std::size_t characters = std::max<std::size_t>(1, engine::DecodeUtf8(caption).size());
  // The smaller limit wins. In a room of 300 by 100, ten characters allow 42 by height but 300 *
  // 0.92 / 10 = 27 by width, so the caption gets 27.
  return std::min(byHeight, static_cast<int>(room.x * 0.92f / static_cast<float>(characters)));
}

}  // namespace

engine::GameObject& Area(engine::GameObject& parent, const std::string& name, glm::vec2 centre, glm::vec2 size) {
  engine::GameObject& object = parent.world().CreateObject(name, &parent);
  auto& area = object.AddComponent<engine::RectTransform>();
  area.SetSizeDelta(size);
  area.SetAnchoredPosition(centre);
  return object;
}

// Anchors at the parent's opposite corners with a zero size delta make the rectangle follow the
// parent's size, whatever it is.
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

// The shade is an image on the screen object itself, so it fills the whole stretched area behind
// the children.
engine::CanvasGroup& ModalScreen(engine::GameObject& parent, const std::string& name, glm::vec4 shade) {
  engine::CanvasGroup& group = Screen(parent, name);
  group.gameObject().AddComponent<engine::Image>().color = shade;
  return group;
}

engine::Image& Picture(engine::GameObject& parent, const std::string& name, glm::vec2 centre, glm::vec2 size,
                       const std::string& sprite, glm::vec4 colour) {
  auto& image = Area(parent, name, centre, size).AddComponent<engine::Image>();
  image.sprite = sprite;
  image.color = colour;
  // A picture on a button must not take the touch meant for the plate under it.
  image.raycastTarget = false;
  return image;
}

// The size given is that of the visible plate. The picture is made 64 larger each way for its
// shadow, so a panel of 860 by 900 is drawn at 924 by 964.
engine::Image& Panel(engine::GameObject& parent, const std::string& name, glm::vec2 centre, glm::vec2 size) {
  return Picture(parent, name, centre, size + glm::vec2(2.0f * kPanelShadowMargin), "panel", glm::vec4(1.0f));
}

engine::GameObject& PopupPanel(engine::GameObject& screen, const std::string& name, glm::vec2 centre, glm::vec2 size) {
  engine::GameObject& panel = Panel(screen, name, centre, size).gameObject();
  panel.AddComponent<ScaleInOnShow>();
  return panel;
}

engine::Text& Label(engine::GameObject& parent, const std::string& name, glm::vec2 centre, glm::vec2 size,
                    const std::string& text, int fontSize, Ink ink) {
  engine::GameObject& object = Area(parent, name, centre, size);
  auto& label = object.AddComponent<engine::Text>();
  label.text = text;
  label.fontSize = fontSize;
  label.alignment = engine::TextAnchor::MiddleCenter;
  label.raycastTarget = false;
  // Only text that is not on a panel gets an outline, and it keeps the text's default colour.
  // Caption relies on that outline being there.
  if (ink == Ink::OnPanel) label.color = Look::kInk;
  else object.AddComponent<engine::Outline>();
  return label;
}

namespace {

// A white caption with a light rim of the plate's own darkness that lifts it off the plate.
void Caption(engine::GameObject& button, const std::string& name, glm::vec2 centre, glm::vec2 size, const std::string& text,
             int fontSize) {
  engine::Text& label = Label(button, name, centre, size, text, fontSize);
  label.color = kCaptionColour;
  // Dereferenced unchecked: the label above is made with the default ink, which therefore must not
  // be the panel ink, or there would be no outline to find.
  auto& rim = *label.gameObject().GetComponent<engine::Outline>();
  rim.effectColor = glm::vec4(0.0f, 0.0f, 0.0f, 0.22f);
  rim.effectDistance = 2.5f;
}

}  // namespace

// Unlike Picture, this leaves the image's raycast setting alone, so that the plate can receive the
// touch for its button.
engine::Button& Plate(engine::GameObject& parent, const std::string& name, glm::vec2 centre, glm::vec2 size, glm::vec4 colour) {
  engine::GameObject& object = Area(parent, name, centre, size);
  auto& plate = object.AddComponent<engine::Image>();
  plate.sprite = "button";
  plate.color = colour;
  return AddButton(object);
}

engine::Button& Button(engine::GameObject& parent, const std::string& name, glm::vec2 centre, glm::vec2 size,
                       const std::string& caption, glm::vec4 colour) {
  engine::Button& button = Plate(parent, name, centre, size, colour);
  Caption(button.gameObject(), name + "Caption", {0.0f, 0.0f}, size, caption, CaptionSize(size, caption));
  return button;
}

// Handlers run in the order they subscribe, so callers should add theirs to the button returned
// here and not put one on beforehand.
engine::Button& AddButton(engine::GameObject& object) {
  auto& button = object.AddComponent<engine::Button>();
  // First of its handlers, so the click sounds before whatever the button does.
  button.onClick.Subscribe([] { CrowdEvents::buttonClicked.RaiseEvent(); });
  return button;
}

engine::Button& IconButton(engine::GameObject& parent, const std::string& name, glm::vec2 centre, glm::vec2 size,
                           const std::string& caption, glm::vec4 colour, const std::string& icon) {
  engine::Button& button = Plate(parent, name, centre, size, colour);
  // The icon is the first child (a reward may hide it), the caption fills the room beside it.
  Picture(button.gameObject(), name + "Icon", {-size.x / 2.0f + size.y * 0.5f, 0.0f}, glm::vec2(size.y * kIconHeightShare),
          icon, glm::vec4(1.0f));
  // For a button of 470 by 140 the icon spans about -204 to -126, and the room is 344 wide around
  // 56, so from -116 to 228. The button must be wider than 0.9 of its height, or no room is left
  // for the caption.
  const glm::vec2 room(size.x - size.y * 0.9f, size.y);
  Caption(button.gameObject(), name + "Caption", {size.y * 0.4f, 0.0f}, room, caption, CaptionSize(room, caption));
  return button;
}

engine::Button& VideoButton(engine::GameObject& parent, const std::string& name, glm::vec2 centre, glm::vec2 size,
                            const std::string& caption) {
  return IconButton(parent, name, centre, size, caption, Look::kVideo, "play");
}

// The text carries the plain name and the row around it the name with "Row", so a search for the
// name yields the amount. At font size 56 and width 300 the icon is 70 wide and ends at -80, while
// the text runs from -66 to the row's right edge at 150. Left alignment keeps the number beside
// the icon however many digits it has.
engine::Text& CoinAmount(engine::GameObject& parent, const std::string& name, glm::vec2 centre, glm::vec2 size, int fontSize,
                         Ink ink) {
  engine::GameObject& row = Area(parent, name + "Row", centre, size);
  const float icon = static_cast<float>(fontSize) * 1.25f;
  Picture(row, name + "Icon", {-size.x / 2.0f + icon / 2.0f, 0.0f}, glm::vec2(icon), "coin", glm::vec4(1.0f));
  engine::Text& amount = Label(row, name, {icon * 0.6f, 0.0f}, {size.x - icon * 1.2f, size.y}, "0", fontSize, ink);
  amount.alignment = engine::TextAnchor::MiddleLeft;
  return amount;
}

// Throws when nothing matches, so the caller gets a valid reference and a misspelt name shows up
// at once.
engine::GameObject& Named(engine::GameObject& root, std::string_view name) {
  engine::GameObject* found = FindBelow(root, name);
  if (!found) throw std::logic_error("the screens have no object named \"" + std::string(name) + "\"");
  return *found;
}

}  // namespace tc::ScreenParts
