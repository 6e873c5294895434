#include "game/templates/spotlight_shaders.h"

namespace tc {
namespace {

// The hole's edge fades over kSoftEdge canvas units, so the spotlight reads as light rather than
// a cut-out; `Shade` takes the fragment's distance outside the hole.
constexpr const char* kMaskCommon = R"(
in vec2 vUv;
in vec4 vColor;
uniform vec4 _Center;
out vec4 fragColor;
const float kSoftEdge = 28.0;
void Shade(float distanceOutside) {
  fragColor = vec4(vColor.rgb, vColor.a * smoothstep(0.0, kSoftEdge, distanceOutside));
}
)";

// A rounded rectangle's distance field: corners as round as kCornerRadius allows.
constexpr const char* kRectMain = R"(
uniform float _SliderX;
uniform float _SliderY;
const float kCornerRadius = 24.0;
void main() {
  vec2 halfSize = vec2(_SliderX, _SliderY);
  float radius = min(kCornerRadius, min(halfSize.x, halfSize.y));
  vec2 q = abs(vUv - _Center.xy) - (halfSize - vec2(radius));
  Shade(length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius);
}
)";

constexpr const char* kCircleMain = R"(
uniform float _Slider;
void main() { Shade(length(vUv - _Center.xy) - _Slider); }
)";

}  // namespace

std::vector<UiShader> SpotlightShaders() {
  return {{"GuideRectMask", std::string(kMaskCommon) + kRectMain}, {"GuideCircleMask", std::string(kMaskCommon) + kCircleMain}};
}

}  // namespace tc
