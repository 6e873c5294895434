/*
 * Derives the device's language from the environment by matching the start of a locale string. The
 * first variable holding a usable locale decides; if none does, the default language of Device
 * stays.
 */
#include "platform/core/device.h"

#include <array>
#include <cstdlib>
#include <utility>

namespace engine {

std::string SystemLanguageFromLocale(std::string_view locale) {
  // Chinese needs more than the prefix: "zh_HK.UTF-8" contains "HK" and gives ChineseTraditional,
  // while a bare "zh" gives ChineseSimplified.
  if (locale.starts_with("zh")) {
    const bool traditional = locale.find("TW") != std::string_view::npos ||
                             locale.find("HK") != std::string_view::npos ||
                             locale.find("Hant") != std::string_view::npos;
    return traditional ? "ChineseTraditional" : "ChineseSimplified";
  }
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 12> kLanguages{{
      {"en", "English"}, {"ja", "Japanese"}, {"ko", "Korean"}, {"fr", "French"}, {"de", "German"},
      {"es", "Spanish"}, {"it", "Italian"}, {"pt", "Portuguese"}, {"ru", "Russian"}, {"ar", "Arabic"},
      {"th", "Thai"}, {"vi", "Vietnamese"},
  }};
  for (const auto& [prefix, language] : kLanguages)
    if (locale.starts_with(prefix)) return std::string(language);
  return "Unknown";
}

Device Device::FromEnvironment() {
  Device device;
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    // "C" and "POSIX" name no language, so they are passed over like an empty value: LC_ALL=C with
    // LANG=fr_FR gives French.
    if (value && *value && std::string_view(value) != "C" && std::string_view(value) != "POSIX") {
      device.systemLanguage = SystemLanguageFromLocale(value);
      return device;
    }
  }
  return device;
}

}  // namespace engine
