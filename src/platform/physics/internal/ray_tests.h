#pragma once
#include <optional>

#include <glm/glm.hpp>

namespace engine::detail {

// Where a ray first meets a surface: the distance along the (unit) direction and the outward normal.
struct RayContact {
  float distance;
  glm::vec3 normal;
};

// A ray that starts inside a solid shape does not hit it, as a ray from inside sees no surface
// facing it. Triangles are hit from either side. Directions must have unit length.
std::optional<RayContact> RaySphere(glm::vec3 origin, glm::vec3 direction, glm::vec3 centre, float radius);
std::optional<RayContact> RayCapsule(glm::vec3 origin, glm::vec3 direction, glm::vec3 a, glm::vec3 b, float radius);
// The box is centred at the origin with the given half extents.
std::optional<RayContact> RayBox(glm::vec3 origin, glm::vec3 direction, glm::vec3 halfExtents);
std::optional<RayContact> RayTriangle(glm::vec3 origin, glm::vec3 direction, glm::vec3 a, glm::vec3 b, glm::vec3 c);

}  // namespace engine::detail
