#pragma once
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/texture.h"

namespace tc::pictures {

// A signed distance in pixels from a shape's edge (negative inside), at a pixel centre.
using Shape = std::function<float(glm::vec2 pixel)>;
// A colour that may vary over the picture (gradients).
using Paint = std::function<glm::vec4(glm::vec2 pixel)>;

Paint Solid(glm::vec4 colour);
// From `top` at row y0 to `bottom` at row y1.
Paint VerticalGradient(glm::vec4 top, glm::vec4 bottom, float y0, float y1);

// Shapes, in pixel coordinates with y down (as the picture's rows).
Shape RoundedBox(glm::vec2 min, glm::vec2 max, float radius);
Shape Circle(glm::vec2 centre, float radius);
Shape Capsule(glm::vec2 a, glm::vec2 b, float radius);
Shape Polygon(std::vector<glm::vec2> points);
Shape Union(Shape a, Shape b);
Shape Subtract(Shape from, Shape hole);
Shape Offset(Shape shape, glm::vec2 by);

// A picture drawn with anti-aliased shapes, layer over layer (straight alpha).
class PictureCanvas {
 public:
  PictureCanvas(int width, int height);

  // Covers the shape's inside with the paint, edges smoothed over one pixel.
  void Fill(const Shape& shape, const Paint& paint);
  // A soft shadow: the shape's coverage fades out over `blur` pixels past its edge.
  void Shadow(const Shape& shape, glm::vec4 colour, float blur);

  engine::Texture ToTexture() const;
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  void Over(int x, int y, glm::vec4 colour, float coverage);

  int width_;
  int height_;
  std::vector<glm::vec4> pixels_;
};

}  // namespace tc::pictures
