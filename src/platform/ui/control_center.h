#pragma once
#include <optional>
#include <string_view>

#include <glm/glm.hpp>

namespace engine {

class World;

// The screen pixel at the centre of the rectangle of the first active object with that name (the
// point a scripted tap presses), or nothing when there is no such object with a rectangle.
std::optional<glm::vec2> ControlScreenCenter(const World& world, std::string_view objectName);

}  // namespace engine
