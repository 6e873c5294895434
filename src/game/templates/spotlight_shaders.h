#pragma once
#include <string>
#include <vector>

namespace tc {

// A fragment shader for the UI images whose material has that name.
struct UiShader {
  std::string materialName;
  std::string fragmentSource;
};

// The tutorial's mask shaders ("GuideRectMask", "GuideCircleMask"): the image's colour everywhere
// but a hole with soft edges around "_Center", of half-size ("_SliderX", "_SliderY") or radius
// "_Slider", all in the canvas's local units, which the mask's texture coordinates carry.
std::vector<UiShader> SpotlightShaders();

}  // namespace tc
