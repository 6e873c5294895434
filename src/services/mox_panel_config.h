#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/resources.h"

namespace tc {

// The colour of a notice's text.
enum class MOXWordColor : std::int32_t { BLACK = 0, WHITE = 1 };

// One look of a notice panel: its text, pictures (by UI picture name), text margins in UI units
// and text colour. Looks are JSON files under assets/services/ (privacy/ for the privacy policy,
// age/ for the age-rating tips, one file per channel and default.json), with these member names
// and the colour as "BLACK" or "WHITE".
struct MOXPanelConfig {
  std::string content;
  std::string close;
  std::string panel;
  std::int32_t top = 0;
  std::int32_t bottom = 0;
  std::int32_t right = 0;
  std::int32_t left = 0;
  MOXWordColor color = MOXWordColor::BLACK;

  bool operator==(const MOXPanelConfig&) const = default;

  // The look in the file (relative to the assets root); nothing when the file is absent, and
  // nothing with an error line naming the file and member when it is bad.
  static std::optional<MOXPanelConfig> Load(const engine::Resources& resources, const std::string& file);
  // The look a file's text holds; nothing with error naming the member when it is bad.
  static std::optional<MOXPanelConfig> Parse(std::string_view text, std::string& error);
};

}  // namespace tc
