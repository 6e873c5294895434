#pragma once
#include <optional>
#include <string_view>

namespace engine {

// How a surface smooths the edges of what it draws. Multisampling is cheap on a real GPU and
// costs a software rasteriser most of its frame; there one full-screen pass that blends along
// the edges it finds in the picture does nearly as well for a fraction of the time.
enum class AntiAliasing { Auto, Multisample, PostProcess, Off };

// "auto", "msaa", "post" or "off"; nothing for any other text.
std::optional<AntiAliasing> ParseAntiAliasing(std::string_view text);
std::string_view AntiAliasingName(AntiAliasing mode);
// Whether a GL renderer string names a software rasteriser (llvmpipe, softpipe, SwiftShader).
bool IsSoftwareRenderer(std::string_view renderer);
// What Auto means on that renderer; any other choice stands.
AntiAliasing ChooseAntiAliasing(AntiAliasing asked, std::string_view renderer);

}  // namespace engine
