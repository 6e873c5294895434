/*
 * Maps between world space and screen pixels from the object's transform, the lens fields and the
 * device's screen size. Nothing is cached, so each call uses the current values.
 * WorldToScreenPoint goes through the two matrices, while ScreenPointToRay inverts the same
 * mapping by trigonometry, so the two must be changed together.
 */
#include "platform/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/world.h"

namespace engine {

Camera* Camera::Main(const World& world) {
  for (GameObject* tagged : world.FindAllWithTag("MainCamera"))
    for (Camera* camera : tagged->GetComponents<Camera>())
      if (camera->isActiveAndEnabled()) return camera;
  return nullptr;
}

int Camera::pixelWidth() const { return world().device().screenWidth; }
int Camera::pixelHeight() const { return world().device().screenHeight; }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

glm::mat4 Camera::worldToCameraMatrix() const {
  // The object looks along +z; the view convention looks down -z, so z flips.
  const glm::mat4 unscaled = glm::translate(glm::mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
  // The object's scale is left out, so scaling it does not distort view depths.
  return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(unscaled);
}

glm::mat4 Camera::projectionMatrix() const {
  return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

Ray Camera::ScreenPointToRay(glm::vec2 screenPoint) const {
  // On a screen 800 pixels wide, x = 600 gives 600 / 800 * 2 - 1 = 0.5.
  const glm::vec2 ndc = screenPoint / glm::vec2(pixelWidth(), pixelHeight()) * 2.0f - 1.0f;
  const float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f);
  // The direction in the object's own frame, where +z is the view direction.
  const glm::vec3 local(ndc.x * halfHeight * aspect(), ndc.y * halfHeight, 1.0f);
  const glm::vec3 direction = glm::normalize(transform().rotation() * local);
  // local has z = 1, so this puts the origin on the near plane itself.
  return {transform().position() + transform().rotation() * (local * nearClipPlane), direction};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
  const glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1.0f);
  const glm::vec4 clip = projectionMatrix() * view;
  const glm::vec2 ndc = glm::vec2(clip) / clip.w;
  const glm::vec2 pixels = (ndc * 0.5f + 0.5f) * glm::vec2(pixelWidth(), pixelHeight());
  return {pixels, -view.z};
}

}  // namespace engine
