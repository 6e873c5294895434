#pragma once
#include <string>
#include <string_view>

#include "platform/core/game_object.h"
#include "platform/core/math.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

namespace tc {

// The building blocks of the screens' templates. Rectangles are placed by their centre's offset
// from the centre of the parent's rectangle, in canvas units of the 1080 x 1920 reference screen,
// so the layout holds whatever size the parent turns out to have.
namespace ScreenParts {

// An empty rectangle.
engine::GameObject& Area(engine::GameObject& parent, const std::string& name, glm::vec2 centre, glm::vec2 size);
// A rectangle that covers its parent.
engine::GameObject& Stretched(engine::GameObject& parent, const std::string& name);
// A screen: a group that covers its parent.
engine::CanvasGroup& Screen(engine::GameObject& parent, const std::string& name);
// A plain picture (or colour, without a sprite) that takes no touches.
engine::Image& Picture(engine::GameObject& parent, const std::string& name, glm::vec2 centre, glm::vec2 size,
                       const std::string& sprite, glm::vec4 colour);
// A centred text label that takes no touches, so it never hides a control below it.
engine::Text& Label(engine::GameObject& parent, const std::string& name, glm::vec2 centre, glm::vec2 size,
                    const std::string& text, int fontSize);
// A button: a coloured plate that takes the touches, with its caption as a label filling it.
engine::Button& Button(engine::GameObject& parent, const std::string& name, glm::vec2 centre, glm::vec2 size,
                       const std::string& caption, glm::vec4 colour);
// The button of a control, added to its object: its clicks raise the button-clicked event (the
// click sound) before they reach the handlers subscribed later.
engine::Button& AddButton(engine::GameObject& object);
// The first object of that name below the root (depth first); a missing one is a fault of the
// template that asks for it.
engine::GameObject& Named(engine::GameObject& root, std::string_view name);

}  // namespace ScreenParts

}  // namespace tc
