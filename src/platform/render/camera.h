#pragma once
#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/render/ray.h"

namespace engine {

class World;

// A perspective camera looking along its object's +z axis, with +y up. It covers the whole device
// screen: the aspect follows the screen's width over height. Screen points are pixels with the
// origin at the lower left; it works without a window.
class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, in degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;

  // The first active and enabled camera whose object is tagged "MainCamera", or nullptr.
  static Camera* Main(const World& world);

  // Screen width over height.
  float aspect() const;
  int pixelWidth() const;
  int pixelHeight() const;

  // World to camera space, in the convention of a right-handed view (the camera looks down -z).
  glm::mat4 worldToCameraMatrix() const;
  // Camera space to clip space (OpenGL depth range).
  glm::mat4 projectionMatrix() const;

  // The ray from the near plane through the screen point, into the scene.
  Ray ScreenPointToRay(glm::vec2 screenPoint) const;
  // Screen pixels of a world point; z is its depth in world units along the view direction
  // (negative behind the camera).
  glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
};

}  // namespace engine
