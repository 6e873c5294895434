#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/render/material.h"
#include "platform/ui/graphic.h"

namespace engine {

// A picture (or a plain colour) filling its rectangle. The material, when set, is the shader's
// input (shared with every image that uses it). The touch filter, when set, decides for each touch
// inside the rectangle whether the image catches it (true) or lets it through to what lies below.
class Image : public Graphic {
 public:
  std::string sprite;  // picture name; empty draws the colour alone
  std::shared_ptr<Material> material;
  std::function<bool(glm::vec2 screenPoint)> touchFilter;

 protected:
  bool AcceptsTouchAt(glm::vec2 screenPoint) const override { return !touchFilter || touchFilter(screenPoint); }
};

}  // namespace engine
