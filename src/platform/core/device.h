#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// What the game may ask about the device it runs on.
struct Device {
  std::string platform = "Desktop";  // "Android" on a phone
  std::string systemLanguage = "English";
  int screenWidth = 1080;
  int screenHeight = 1920;
  // The app's identifier (its package name).
  std::string appIdentifier = "com.trenchcrowd.game";
  // Opens a web address in the device's browser; when empty (headless runs, tests) the address is
  // only logged.
  std::function<void(const std::string& url)> openLink;

  // The desktop's device: language from LC_ALL, LC_MESSAGES or LANG.
  static Device FromEnvironment();
};

// "zh_CN.UTF-8" -> "ChineseSimplified", "zh_TW" -> "ChineseTraditional", "en_US" -> "English", ...;
// "Unknown" when the locale names no language this table knows.
std::string SystemLanguageFromLocale(std::string_view locale);

}  // namespace engine
