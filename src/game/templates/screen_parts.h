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

// The one bright look of every screen.
namespace Look {
inline constexpr glm::vec4 kPrimary{0x3C / 255.0f, 0xCB / 255.0f, 0x5A / 255.0f, 1.0f};    // green: go on
inline constexpr glm::vec4 kSecondary{0xFF / 255.0f, 0x9F / 255.0f, 0x1C / 255.0f, 1.0f};  // orange
inline constexpr glm::vec4 kVideo{0x8E / 255.0f, 0x5C / 255.0f, 0xFF / 255.0f, 1.0f};      // purple: watch a video
inline constexpr glm::vec4 kCorner{0x3F / 255.0f, 0xA9 / 255.0f, 0xFF / 255.0f, 1.0f};     // sky blue: menus
inline constexpr glm::vec4 kInk{0x33 / 255.0f, 0x3A / 255.0f, 0x45 / 255.0f, 1.0f};        // text on white panels
inline constexpr glm::vec4 kSoftInk{0x7A / 255.0f, 0x82 / 255.0f, 0x90 / 255.0f, 1.0f};    // lesser text on panels
inline constexpr glm::vec4 kDanger{0xE8 / 255.0f, 0x42 / 255.0f, 0x3B / 255.0f, 1.0f};
inline constexpr glm::vec4 kShade{0.0f, 0.0f, 0.0f, 0.5f};      // dims the game behind a modal panel
inline constexpr glm::vec4 kBacking{0.05f, 0.1f, 0.2f, 0.45f};  // behind counters on the game
inline constexpr int kTitle = 96;
inline constexpr int kButton = 64;
inline constexpr int kLabel = 48;
inline constexpr int kSmall = 36;
}  // namespace Look

// Where a label is read: over the game (white with a dark rim) or on a white panel (dark).
enum class Ink { OnGame, OnPanel };

// An empty rectangle.
engine::GameObject& Area(engine::GameObject& parent, const std::string& name, glm::vec2 centre, glm::vec2 size);
// A rectangle that covers its parent.
engine::GameObject& Stretched(engine::GameObject& parent, const std::string& name);
// A screen: a group that covers its parent.
engine::CanvasGroup& Screen(engine::GameObject& parent, const std::string& name);
// A modal screen: a screen whose shade dims the game and catches stray touches, so nothing of the
// level below reacts while it shows.
engine::CanvasGroup& ModalScreen(engine::GameObject& parent, const std::string& name, glm::vec4 shade = Look::kShade);
// A plain picture (or colour, without a sprite) that takes no touches.
engine::Image& Picture(engine::GameObject& parent, const std::string& name, glm::vec2 centre, glm::vec2 size,
                       const std::string& sprite, glm::vec4 colour);
// A white rounded panel with a soft shadow whose plate covers `size` (its picture reaches a little
// beyond for the shadow); it takes no touches.
engine::Image& Panel(engine::GameObject& parent, const std::string& name, glm::vec2 centre, glm::vec2 size);
// A modal screen's panel that scales in whenever the screen is shown.
engine::GameObject& PopupPanel(engine::GameObject& screen, const std::string& name, glm::vec2 centre, glm::vec2 size);
// A centred text label that takes no touches, so it never hides a control below it.
engine::Text& Label(engine::GameObject& parent, const std::string& name, glm::vec2 centre, glm::vec2 size,
                    const std::string& text, int fontSize, Ink ink = Ink::OnGame);
// A button's coloured plate, which takes the touches, with nothing on it yet.
engine::Button& Plate(engine::GameObject& parent, const std::string& name, glm::vec2 centre, glm::vec2 size, glm::vec4 colour);
// A button: a coloured plate that takes the touches, with its caption as a label filling it.
engine::Button& Button(engine::GameObject& parent, const std::string& name, glm::vec2 centre, glm::vec2 size,
                       const std::string& caption, glm::vec4 colour);
// The button of a control, added to its object: its clicks raise the button-clicked event (the
// click sound) before they reach the handlers subscribed later.
engine::Button& AddButton(engine::GameObject& object);
// A button with an icon at its left and the caption beside it.
engine::Button& IconButton(engine::GameObject& parent, const std::string& name, glm::vec2 centre, glm::vec2 size,
                           const std::string& caption, glm::vec4 colour, const std::string& icon);
// A purple button with a play icon: the player watches a video for what its caption offers.
engine::Button& VideoButton(engine::GameObject& parent, const std::string& name, glm::vec2 centre, glm::vec2 size,
                            const std::string& caption);
// A coin icon with an amount beside it (left-aligned, so the row grows to the right).
engine::Text& CoinAmount(engine::GameObject& parent, const std::string& name, glm::vec2 centre, glm::vec2 size, int fontSize,
                         Ink ink);
// The first object of that name below the root (depth first); a missing one is a fault of the
// template that asks for it.
engine::GameObject& Named(engine::GameObject& root, std::string_view name);

}  // namespace ScreenParts

}  // namespace tc
