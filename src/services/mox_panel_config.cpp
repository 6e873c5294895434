#include "services/mox_panel_config.h"

#include <cstdint>
#include <filesystem>

#include "platform/core/json.h"
#include "platform/core/log.h"

namespace tc {
namespace {

// Margins pull the text's edges in by at most a screen many times over; further is no look at all
// (and a negated 32-bit extreme does not fit 32 bits).
constexpr std::int64_t kWidestMargin = 100000;

bool IsWithinWidestMargin(const engine::Json& whole) {
  if (whole.is_number_unsigned()) return whole.get<std::uint64_t>() <= kWidestMargin;
  const std::int64_t margin = whole.get<std::int64_t>();
  return margin >= -kWidestMargin && margin <= kWidestMargin;
}

std::string Problem(const engine::Json& look) {
  if (!look.is_object()) return "expected a JSON object";
  for (const auto& [name, value] : look.items()) {
    const bool text = name == "content" || name == "close" || name == "panel";
    const bool margin = name == "top" || name == "bottom" || name == "right" || name == "left";
    if (text && !value.is_string()) return "member \"" + name + "\": expected a text";
    if (margin && !value.is_number_integer()) return "member \"" + name + "\": expected a whole number";
    if (margin && !IsWithinWidestMargin(value))
      return "member \"" + name + "\": must be from " + std::to_string(-kWidestMargin) + " to " +
             std::to_string(kWidestMargin) + ", found " + engine::JsonPreview(value);
    if (name == "color" && value != "BLACK" && value != "WHITE") return "member \"color\": expected BLACK or WHITE";
    if (!text && !margin && name != "color") return "unknown member \"" + name + "\"";
  }
  return {};
}

}  // namespace

std::optional<MOXPanelConfig> MOXPanelConfig::Load(const engine::Resources& resources, const std::string& file) {
  const std::filesystem::path path = resources.PathOf(file);
  if (!std::filesystem::exists(path)) return std::nullopt;
  std::string problem;
  std::optional<MOXPanelConfig> config = Parse(resources.ReadText(path).value_or(""), problem);
  if (!config) engine::LogError("notice look " + path.string() + ": " + problem);
  return config;
}

std::optional<MOXPanelConfig> MOXPanelConfig::Parse(std::string_view text, std::string& error) {
  engine::Json look;
  try {
    look = engine::ParseJson(text);
    error = Problem(look);
  } catch (const engine::JsonError& e) {
    error = std::string("not valid JSON: ") + e.what();
  }
  if (!error.empty()) return std::nullopt;
  MOXPanelConfig config;
  config.content = look.value("content", "");
  config.close = look.value("close", "");
  config.panel = look.value("panel", "");
  config.top = look.value("top", 0);
  config.bottom = look.value("bottom", 0);
  config.right = look.value("right", 0);
  config.left = look.value("left", 0);
  config.color = look.value("color", "BLACK") == "WHITE" ? MOXWordColor::WHITE : MOXWordColor::BLACK;
  return config;
}

}  // namespace tc
