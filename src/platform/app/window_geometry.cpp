#include "platform/app/window_geometry.h"

#include <fstream>
#include <sstream>

#include "platform/core/json.h"
#include "platform/core/log.h"

namespace engine {
namespace {

constexpr int kLargestSide = 8192;

}  // namespace

std::optional<WindowGeometry> WindowGeometry::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  try {
    const Json json = ParseJson(text.str());
    WindowGeometry geometry;
    geometry.position = {json.at("x").get<int>(), json.at("y").get<int>()};
    geometry.size = {json.at("width").get<int>(), json.at("height").get<int>()};
    geometry.fullscreen = json.at("fullscreen").get<bool>();
    if (geometry.size.x < 1 || geometry.size.y < 1 || geometry.size.x > kLargestSide || geometry.size.y > kLargestSide)
      throw std::runtime_error("a size outside 1 to " + std::to_string(kLargestSide));
    return geometry;
  } catch (const std::exception& e) {
    LogWarning(file.string() + ": the window's last geometry is not used: " + e.what());
    return std::nullopt;
  }
}

bool WindowGeometry::Save(const std::filesystem::path& file) const {
  const Json json = {{"x", position.x}, {"y", position.y}, {"width", size.x}, {"height", size.y},
                     {"fullscreen", fullscreen}};
  std::error_code error;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  // Written aside and renamed over the old one, so a crash never leaves half a file.
  const std::filesystem::path written = file.string() + ".new";
  {
    std::ofstream out(written, std::ios::binary | std::ios::trunc);
    out << json.dump() << '\n';
    if (!out.flush()) {
      LogWarning(file.string() + ": the window's geometry cannot be written");
      return false;
    }
  }
  std::filesystem::rename(written, file, error);
  if (error) LogWarning(file.string() + ": the window's geometry cannot be written: " + error.message());
  return !error;
}

}  // namespace engine
