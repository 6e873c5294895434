#include "platform/render/scene_shaders.h"

#include "platform/render/mesh_builder.h"

namespace engine::SceneShaders {
namespace {

constexpr const char* kInstanceInputs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iColor2;
layout(location = 9) in vec4 iParams;
uniform mat4 uViewProjection;
)";

// Light is worked out per vertex, so the fragments of the many small figures only mix colours.
// Flat faces take it from their last corner, which carries the face normal (see FlatFaceMesh).
std::string LightVarying(bool flatFaces, const char* direction) {
  return std::string(flatFaces ? "flat " : "") + direction + " vec3 vLight;\n";
}

}  // namespace

std::string LitVertex(bool flatFaces) {
  std::string source = kInstanceInputs;
  source += "const float kShoulderY = " + std::to_string(kFigureShoulderY) + ";\n";
  source += "const float kHipY = " + std::to_string(kFigureHipY) + ";\n";
  source += flatFaces ? "const bool kFlatFaces = true;\n" : "const bool kFlatFaces = false;\n";
  source += LightVarying(flatFaces, "out");
  source += R"(
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform float uAmbient;
uniform vec3 uCameraPosition;
out vec4 vColor;

void main() {
  vec3 p = aPosition;
  vec3 n = aNormal;
  float flags = iParams.z;
  bool figure = mod(flags, 2.0) >= 1.0;
  bool twoTone = mod(floor(flags / 2.0), 2.0) >= 1.0;
  float part = floor(aUv.x + 0.5);
  if (figure && part >= 2.0) {
    // A limb swings about its joint by its pose's angle (its sine given; the angle stays within a
    // quarter turn, so the cosine is the positive root). The right arm and the left leg go the
    // other way.
    bool arm = part < 4.0;
    float s = arm ? iParams.x : iParams.y;
    if (part == 3.0 || part == 4.0) s = -s;
    float c = sqrt(1.0 - s * s);
    vec3 joint = vec3(0.0, arm ? kShoulderY : kHipY, 0.0);
    vec3 q = p - joint;
    p = joint + vec3(q.x, c * q.y - s * q.z, s * q.y + c * q.z);
    n = vec3(n.x, c * n.y - s * n.z, s * n.y + c * n.z);
  }
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(p, 1.0);
  n = normalize(mat3(model) * n);
  // A flat face is lit on the side the viewer sees, as a pane or a wall band shows both.
  if (kFlatFaces && dot(n, uCameraPosition - world.xyz) < 0.0) n = -n;
  // Light wraps a little past the terminator, so that sides turned from the sun stay readable.
  float diffuse = max((dot(n, -uLightDirection) + 0.5) / 1.5, 0.0);
  // Faces turned up catch a little more of the sky than faces turned down.
  float sky = mix(0.85, 1.1, 0.5 + 0.5 * n.y);
  // The second colour's alpha is light of the thing's own.
  vLight = vec3(uAmbient * sky) + uLightColor * diffuse * (1.0 - uAmbient) + vec3(iColor2.a);
  vec4 color = iColor;
  if (iParams.w > 0.0) color.rgb = mix(iColor2.rgb, iColor.rgb, clamp(1.0 + aPosition.y / iParams.w, 0.0, 1.0));
  else if (twoTone && aUv.y > 0.5) color.rgb = iColor2.rgb;
  vColor = color;
  gl_Position = uViewProjection * world;
}
)";
  return source;
}

std::string LitFragment(bool flatFaces, bool fog) {
  std::string source = LightVarying(flatFaces, "in");
  source += R"(
in vec4 vColor;
out vec4 fragColor;
)";
  // This variant declares no fog uniforms, so looking up their locations finds nothing.
  if (!fog) return source + "void main() { fragColor = vec4(vColor.rgb * vLight, vColor.a); }\n";
  // gl_FragCoord.w is 1 / clip w, so dividing by it gives the view depth under a perspective
  // projection only. A slope of 0.75 at depth 40 gives 1.25 * 40 = 50; with a fog range of 40 to
  // 110 that is about 0.055 fog. Alpha is left alone.
  source += R"(
uniform vec3 uFogColor;
uniform vec2 uFogRange;
// x, y: 2 / the frame's width and height; z, w: the view's tangents of its half angles.
uniform vec4 uViewRays;

void main() {
  // The distance to the camera from the depth and the pixel's ray, without a position to carry.
  vec2 ndc = gl_FragCoord.xy * uViewRays.xy - 1.0;
  vec2 slope = ndc * uViewRays.zw;
  float distance = sqrt(1.0 + dot(slope, slope)) / gl_FragCoord.w;
  float fog = smoothstep(uFogRange.x, uFogRange.y, distance);
  fragColor = vec4(mix(vColor.rgb * vLight, uFogColor, fog), vColor.a);
}
)";
  return source;
}

// Needs no vertex buffer: vertex ids 0, 1 and 2 give (-1, -1), (3, -1) and (-1, 3). Depth lands on
// the far plane, so a GL_LESS test against a buffer cleared to 1 would reject it.
std::string SkyVertex() {
  return R"(
out vec2 vNdc;
void main() {
  // One triangle that covers the screen.
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";
}

// Turns each pixel into a view ray between its near and far points, each divided by its own w.
// Rays below the horizon clamp to the horizon colour.
std::string SkyFragment() {
  return R"(
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
out vec4 fragColor;
void main() {
  vec4 near = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
  vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
  vec3 direction = normalize(far.xyz / far.w - near.xyz / near.w);
  float up = clamp(direction.y, 0.0, 1.0);
  fragColor = vec4(mix(uSkyHorizon, uSkyTop, pow(up, 0.6)), 1.0);
}
)";
}

// Takes the same instance layout as the lit shader but ignores normals, light and iParams.
std::string FlatVertex() {
  std::string source = kInstanceInputs;
  source += R"(
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = iColor;
  gl_Position = uViewProjection * (mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0));
}
)";
  return source;
}

std::string ShadowFragment() {
  return R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
  // Past the disc's rim the alpha is 0: blending leaves the floor as it was. (No discard: on a
  // software renderer it costs every fragment of the batch.)
  float r = length(vUv * 2.0 - 1.0);
  fragColor = vec4(vColor.rgb, vColor.a * (1.0 - smoothstep(0.25, 1.0, r)));
}
)";
}

std::string SpriteFragment() {
  return R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";
}

// Positions arrive in world space, so there is no model matrix. Locations 1 and 2 mean something
// else here than in kInstanceInputs, so text needs its own vertex array.
std::string TextVertex() {
  return R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";
}

// The colour is not multiplied by alpha, which the blend function has to do.
std::string TextFragment() {
  return R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  vec4 texel = texture(uTexture, vUv);
  fragColor = vec4(vColor.rgb * texel.rgb, vColor.a * texel.a);
}
)";
}

}  // namespace engine::SceneShaders
