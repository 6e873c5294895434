/*
 * Turns an object name into a screen point through the object's RectTransform; an unknown name and
 * a missing rectangle give the same empty answer.
 */
#include "platform/ui/control_center.h"

#include "platform/core/world.h"
#include "platform/ui/rect_transform.h"

namespace engine {

std::optional<glm::vec2> ControlScreenCenter(const World& world, std::string_view objectName) {
  const GameObject* object = world.Find(objectName);
  const RectTransform* area = object ? object->GetComponent<RectTransform>() : nullptr;
  if (!area) return std::nullopt;
  return area->ScreenCenter();
}

}  // namespace engine
