#pragma once
#include <filesystem>
#include <optional>

#include <glm/glm.hpp>

namespace engine {

// Where the window stood and how big it was when it last closed, kept in a small JSON file in the
// store's folder, so the next start opens it the same way.
struct WindowGeometry {
  glm::ivec2 position{0};
  glm::ivec2 size{0};
  bool fullscreen = false;

  // The geometry in the file; nothing (with a warning for a damaged file) when there is none or it
  // makes no sense (a size outside 1 to 8192).
  static std::optional<WindowGeometry> Load(const std::filesystem::path& file);
  // Writes it, replacing the file; false (with a warning) when it cannot be written.
  bool Save(const std::filesystem::path& file) const;
};

}  // namespace engine
