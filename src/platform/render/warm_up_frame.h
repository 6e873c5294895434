#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/render/scene_frame.h"
#include "platform/render/texture.h"
#include "platform/render/ui_draw_list.h"

namespace engine {

// A frame that takes every shader and draw state the scene and the UI can draw with, once each,
// and shows nothing: every triangle is shrunk to a point. Drawn after the frame that loads a scene,
// it has a software renderer compile all its shader variants then, and not when a shadow, a label
// or a screen first appears in the middle of play.
//
// A software renderer compiles a texture-reading shader for the kind of picture it reads, which
// differs by whether each side is a power of two: the frame reads one picture of each kind.
class WarmUpFrame {
 public:
  // uiMaterials: the names of the UI's own shaders (see UiPass), each taken with every picture.
  explicit WarmUpFrame(const std::vector<std::string>& uiMaterials);

  const SceneFrame& scene() const { return scene_; }
  const UiDrawList& ui() const { return ui_; }

 private:
  std::vector<std::shared_ptr<const Texture>> pictures_;
  std::vector<std::shared_ptr<const Material>> materials_;
  SceneFrame scene_;
  UiDrawList ui_;
};

}  // namespace engine
