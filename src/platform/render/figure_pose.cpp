#include "platform/render/figure_pose.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/mesh_builder.h"

namespace engine {

FigurePose PoseFigure(float motion, float phase, double time) {
  const float m = std::clamp(motion, 0.0f, 1.0f);
  // In double: a stride's angle grows with the game's time and must not lose its fraction.
  const double stride = time * 13.0 + phase;
  const auto swing = static_cast<float>(std::sin(stride)) * m;
  const auto breath = static_cast<float>(0.5 + 0.5 * std::sin(time * 3.0 + phase));
  const float bob = std::abs(static_cast<float>(std::sin(stride))) * 0.05f * m + breath * 0.015f * (1.0f - m);
  const glm::vec3 feet(0.0f, kFigureFeetY, 0.0f);
  FigurePose pose;
  pose.body = glm::translate(glm::mat4(1.0f), feet) * glm::rotate(glm::mat4(1.0f), -0.3f * m, glm::vec3(1.0f, 0.0f, 0.0f)) *
              glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, bob, 0.0f) - feet);
  pose.armSwing = std::sin(swing * 1.1f);
  pose.legSwing = std::sin(swing * 0.9f);
  return pose;
}

}  // namespace engine
