#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/material.h"
#include "platform/render/texture.h"

namespace engine {

// One corner of a UI quad: screen pixels with the origin at the lower left, texture coordinates
// with (0, 0) at the picture's top left, and a colour that multiplies the picture (straight alpha).
struct UiVertex {
  glm::vec2 position{0.0f};
  glm::vec2 uv{0.0f};
  glm::vec4 color{1.0f};
};

// A run of triangles drawn with one picture, one material and one clip rectangle. A command
// without a texture draws the vertex colours alone; a command whose material is set draws with the
// shader that material names (e.g. the spotlight mask reads its float and vector parameters).
struct UiDrawCommand {
  std::shared_ptr<const Texture> texture;
  std::shared_ptr<const Material> material;
  glm::vec4 clip{0.0f, 0.0f, 0.0f, 0.0f};  // x, y, width, height in pixels; zero size: no clip
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
};

// Everything the UI draws in one frame, in the order it is drawn (bottom first): one vertex
// stream, triangle indices into it, and the commands that split it where the picture, the material
// or the clip changes. The UI fills it; the renderer draws it over the scene.
struct UiDrawList {
  std::vector<UiVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<UiDrawCommand> commands;

  void Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
  }
};

}  // namespace engine
