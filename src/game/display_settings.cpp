#include "game/display_settings.h"

#include <fstream>
#include <sstream>

#include "platform/core/json.h"

namespace tc {
namespace {

std::optional<engine::AntiAliasing> StoredAntiAliasing(const std::filesystem::path& file, std::ostream& err) {
  std::error_code missing;
  if (!std::filesystem::exists(file, missing)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  try {
    const engine::Json settings = engine::ParseJson(text.str());
    if (!settings.is_object()) throw std::runtime_error("not a JSON object");
    const auto found = settings.find("antiAliasing");
    if (found == settings.end()) return std::nullopt;
    const std::optional<engine::AntiAliasing> mode =
        found->is_string() ? engine::ParseAntiAliasing(found->get<std::string>()) : std::nullopt;
    if (!mode) throw std::runtime_error("\"antiAliasing\" is " + engine::JsonPreview(*found) + ", not msaa, post, off or auto");
    return mode;
  } catch (const std::exception& e) {
    err << "trenchcrowd: " << file.string() << ": " << e.what() << "; the anti-aliasing is chosen by the GPU\n";
    return std::nullopt;
  }
}

}  // namespace

engine::AntiAliasing ChosenAntiAliasing(const GameOptions& options, std::ostream& err) {
  if (options.antiAliasing != engine::AntiAliasing::Auto) return options.antiAliasing;
  if (options.prefsFile.empty()) return engine::AntiAliasing::Auto;
  const std::filesystem::path folder = std::filesystem::path(options.prefsFile).parent_path();
  return StoredAntiAliasing(folder / kDisplaySettingsFile, err).value_or(engine::AntiAliasing::Auto);
}

}  // namespace tc
