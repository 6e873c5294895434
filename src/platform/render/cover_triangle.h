#pragma once

namespace engine {

// A vertex shader for passes over the whole frame: three vertices, no buffers, one triangle that
// covers the screen.
inline constexpr const char* kCoverTriangleVertex = R"(
void main() {
  // One triangle that covers the screen.
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

}  // namespace engine
