#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/object_ref.h"
#include "platform/physics/internal/part_geometry.h"

namespace engine {
class Collider;
class PhysicsWorld;
class Rigidbody;
}  // namespace engine

namespace engine::detail {

struct ColliderEntry;

// One Bullet collision object of a collider: the whole shape of a primitive, or one mesh tile.
struct ShapePart {
  ColliderEntry* entry = nullptr;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;  // a btRigidBody when a Rigidbody drives it
  btDbvtNode* queryLeaf = nullptr;
  // For spheres and capsules, the core in world space as of the last placement: the queries'
  // distance tests read it instead of the Bullet shape.
  bool round = false;
  RoundCore core{};
  std::uint64_t tileKey = 0;
  std::uint64_t tileRevision = 0;
};

// A collider while it is registered with the physics: what it was built from and its parts.
struct ColliderEntry {
  PhysicsWorld* physics = nullptr;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the body that drives it, if any
  ObjectRef object;
  std::uint64_t serial = 0;  // registration order: orders trigger entries and breaks ties between hits
  int layer = 0;
  bool trigger = false;
  glm::vec3 center{0.0f};
  // The object's placement when the parts were last put in line with it.
  glm::vec3 syncedPosition{0.0f};
  glm::quat syncedRotation{1.0f, 0.0f, 0.0f, 0.0f};
  std::size_t index = 0;  // in the physics world's list
  mutable std::uint64_t lastQuery = 0;  // the overlap query that listed it last
  std::vector<std::unique_ptr<ShapePart>> parts;

  btRigidBody* body() const { return rigidbody ? static_cast<btRigidBody*>(parts.front()->object.get()) : nullptr; }
};

inline ShapePart& PartOf(const btCollisionObject& object) { return *static_cast<ShapePart*>(object.getUserPointer()); }

}  // namespace engine::detail
