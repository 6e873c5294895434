#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/font_atlas.h"
#include "platform/render/texture_atlas.h"
#include "platform/render/ui_draw_list.h"
#include "platform/ui/ui_pictures.h"

namespace engine {

class Canvas;
class GameObject;
class Image;
class Material;
class Text;
class World;

// Turns the world's screen canvases into the frame's UI draw list, in the order the touch routing
// uses (ui_draw_order.h), so what is drawn on top takes the tap. Pictures and glyphs share one
// atlas: the whole UI is one draw command except where a material (the spotlight mask) needs its
// own shader. Subtrees under a group with alpha 0, and inactive objects, are not drawn.
//
// Looks of controls: a pressed button is drawn 8 % darker and 4 % smaller (with its caption); a
// button that is not interactable is grey. Images with a material carry, as their texture
// coordinates, the corners' positions in their canvas's local space (canvas units, origin at the
// canvas's centre), which is where the mask shaders read their hole.
class UiPainter {
 public:
  // Pictures come from `pictureFolder` (ui_pictures.h); text from the font file.
  explicit UiPainter(std::filesystem::path pictureFolder, const std::string& fontPath = FontAtlas::DefaultFontPath());

  // Clears `out` and fills it with the UI of the world's screen canvases.
  void Paint(const World& world, UiDrawList& out);

  FontAtlas& font() { return font_; }
  TextureAtlas& atlas() { return *atlas_; }

  static constexpr float kPressedShade = 0.92f;
  static constexpr float kPressedScale = 0.96f;
  static constexpr glm::vec4 kDisabledColour{0.69f, 0.69f, 0.69f, 1.0f};

 private:
  // A uniform scale about a point that pressed buttons apply to everything they hold.
  struct Squeeze {
    float scale = 1.0f;
    glm::vec2 offset{0.0f};
    glm::vec2 operator()(glm::vec2 p) const { return p * scale + offset; }
  };
  // What the walk carries down the hierarchy.
  struct Frame {
    float alpha = 1.0f;
    Squeeze squeeze;
    const Canvas* canvas = nullptr;
  };

  // How a control draws its own graphics: shaded when pressed, grey when it may not react.
  struct ControlLook {
    float shade = 1.0f;
    bool disabled = false;
  };

  // The world's canvases in draw order, from the list kept since a canvas last changed.
  std::vector<Canvas*> CanvasesOf(const World& world);
  void PaintOnce(const std::vector<Canvas*>& canvases, UiDrawList& out);
  // The look of the control on the object, if any; a pressed one also tightens the squeeze.
  static ControlLook LookOf(const GameObject& object, Squeeze& squeeze);
  bool Enter(const GameObject& object, UiDrawList& out);
  void PaintImage(const Image& image, const Frame& frame, glm::vec4 colour, UiDrawList& out);
  void PaintText(const Text& text, const Frame& frame, glm::vec4 colour, UiDrawList& out);
  // A quad of the atlas (corners bottom-left, top-left, top-right, bottom-right).
  void Quad(UiDrawList& out, const glm::vec2 (&corners)[4], glm::vec2 uvTopLeft, glm::vec2 uvBottomRight, glm::vec4 colour);
  // Adds the last `indexCount` indices to the running command, or starts one when the picture or
  // the material changes.
  void Command(UiDrawList& out, const std::shared_ptr<const Texture>& texture, const std::shared_ptr<const Material>& material,
               std::uint32_t indexCount);

  std::shared_ptr<TextureAtlas> atlas_;
  UiPictures pictures_;
  FontAtlas font_;
  std::vector<Frame> frames_;
  TextLayout layout_;
  const World* canvasWorld_ = nullptr;
  std::uint64_t canvasChanges_ = 0;
  std::vector<Canvas*> canvases_;  // the enabled ones, in hierarchy order
};

}  // namespace engine
