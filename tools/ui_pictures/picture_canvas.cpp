/*
 * Draws smooth-edged shapes by measuring signed distances at pixel centres. Shapes and paints are
 * closures that can be nested; Fill and Shadow turn distance into coverage and blend through Over.
 * Layers stack in call order, and ToTexture converts the float pixels to bytes at the end.
 */
#include "picture_canvas.h"

#include <algorithm>
#include <cmath>

namespace tc::pictures {

Paint Solid(glm::vec4 colour) {
  return [colour](glm::vec2) { return colour; };
}

// y0 and y1 must differ, as their difference is the divisor; rows outside them keep the end
// colours.
Paint VerticalGradient(glm::vec4 top, glm::vec4 bottom, float y0, float y1) {
  return [=](glm::vec2 p) { return glm::mix(top, bottom, std::clamp((p.y - y0) / (y1 - y0), 0.0f, 1.0f)); };
}

Shape RoundedBox(glm::vec2 min, glm::vec2 max, float radius) {
  const glm::vec2 centre = (min + max) * 0.5f;
  // The box is shrunk by the radius and the distance to it reduced by the same amount, which
  // rounds the corners. A 20 by 20 box with radius 4 has inner 6, so its centre measures -6 - 4 =
  // -10. The radius must fit in half the shorter side.
  const glm::vec2 inner = (max - min) * 0.5f - glm::vec2(radius);
  return [=](glm::vec2 p) {
    const glm::vec2 q = glm::abs(p - centre) - inner;
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
  };
}

Shape Circle(glm::vec2 centre, float radius) {
  return [=](glm::vec2 p) { return glm::length(p - centre) - radius; };
}

Shape Capsule(glm::vec2 a, glm::vec2 b, float radius) {
  return [=](glm::vec2 p) {
    const glm::vec2 ab = b - a;
    // Clamping keeps the nearest point on the segment, which gives the round ends. a and b must
    // differ, or this divides by zero.
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t)) - radius;
  };
}

Shape Polygon(std::vector<glm::vec2> points) {
  return [points = std::move(points)](glm::vec2 p) {
    // Distance to the nearest edge, signed by the crossing count (works for concave outlines).
    float nearest = glm::dot(p - points[0], p - points[0]);
    bool inside = false;
    // j trails i and starts at the last point, so the outline closes itself. Neighbouring points
    // must be distinct.
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const glm::vec2 edge = points[j] - points[i];
      const glm::vec2 w = p - points[i];
      const glm::vec2 b = w - edge * std::clamp(glm::dot(w, edge) / glm::dot(edge, edge), 0.0f, 1.0f);
      nearest = std::min(nearest, glm::dot(b, b));
      // Counting one end of each edge but not the other keeps a shared corner from counting twice,
      // and skips level edges, whose height would be a zero divisor.
      if ((points[i].y > p.y) != (points[j].y > p.y) &&
          p.x < (points[j].x - points[i].x) * (p.y - points[i].y) / (points[j].y - points[i].y) + points[i].x)
        inside = !inside;
    }
    return (inside ? -1.0f : 1.0f) * std::sqrt(nearest);
  };
}

Shape Union(Shape a, Shape b) {
  return [=](glm::vec2 p) { return std::min(a(p), b(p)); };
}

Shape Subtract(Shape from, Shape hole) {
  // Negating the hole swaps its inside and outside: at -5 in the shape and -3 in the hole, max(-5,
  // 3) = 3 is outside.
  return [=](glm::vec2 p) { return std::max(from(p), -hole(p)); };
}

Shape Offset(Shape shape, glm::vec2 by) {
  return [=](glm::vec2 p) { return shape(p - by); };
}

PictureCanvas::PictureCanvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, glm::vec4(0.0f)) {}

void PictureCanvas::Over(int x, int y, glm::vec4 colour, float coverage) {
  glm::vec4& target = pixels_[static_cast<std::size_t>(y) * width_ + x];
  const float a = colour.a * coverage;
  const float outAlpha = a + target.a * (1.0f - a);
  // Nothing is visible here, and the division below would be by zero.
  if (outAlpha <= 0.0f) return;
  const glm::vec3 rgb = (glm::vec3(colour) * a + glm::vec3(target) * target.a * (1.0f - a)) / outAlpha;
  target = glm::vec4(rgb, outAlpha);
}

void PictureCanvas::Fill(const Shape& shape, const Paint& paint) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const glm::vec2 centre(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      // An edge through the pixel centre gives half coverage; half a pixel further in is full and
      // half a pixel out is none.
      const float coverage = std::clamp(0.5f - shape(centre), 0.0f, 1.0f);
      if (coverage > 0.0f) Over(x, y, paint(centre), coverage);
    }
}

void PictureCanvas::Shadow(const Shape& shape, glm::vec4 colour, float blur) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const float d = shape({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
      // The fade runs from blur inside the edge to blur outside it. With blur 10 and d 5, t is
      // 0.25 and the smoothed coverage about 0.16.
      const float t = std::clamp(0.5f - d / (2.0f * blur), 0.0f, 1.0f);
      const float coverage = t * t * (3.0f - 2.0f * t);
      if (coverage > 0.0f) Over(x, y, colour, coverage);
    }
}

engine::Texture PictureCanvas::ToTexture() const {
  engine::Texture texture;
  texture.width = width_;
  texture.height = height_;
  texture.rgba.reserve(pixels_.size() * 4);
  for (const glm::vec4& pixel : pixels_)
    for (int i = 0; i < 4; ++i)
      texture.rgba.push_back(static_cast<std::uint8_t>(std::lround(std::clamp(pixel[i], 0.0f, 1.0f) * 255.0f)));
  return texture;
}

}  // namespace tc::pictures
