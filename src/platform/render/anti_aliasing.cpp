#include "platform/render/anti_aliasing.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace engine {

std::optional<AntiAliasing> ParseAntiAliasing(std::string_view text) {
  for (const AntiAliasing mode : {AntiAliasing::Auto, AntiAliasing::Multisample, AntiAliasing::PostProcess, AntiAliasing::Off})
    if (text == AntiAliasingName(mode)) return mode;
  return std::nullopt;
}

std::string_view AntiAliasingName(AntiAliasing mode) {
  switch (mode) {
    case AntiAliasing::Auto: return "auto";
    case AntiAliasing::Multisample: return "msaa";
    case AntiAliasing::PostProcess: return "post";
    case AntiAliasing::Off: return "off";
  }
  return "auto";
}

bool IsSoftwareRenderer(std::string_view renderer) {
  std::string lower(renderer);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const char* name : {"llvmpipe", "softpipe", "swiftshader"})
    if (lower.find(name) != std::string::npos) return true;
  return false;
}

AntiAliasing ChooseAntiAliasing(AntiAliasing asked, std::string_view renderer) {
  if (asked != AntiAliasing::Auto) return asked;
  return IsSoftwareRenderer(renderer) ? AntiAliasing::PostProcess : AntiAliasing::Multisample;
}

}  // namespace engine
