/*
 * Sets up small physics scenes for tests in a few calls. The shape helpers go through Object(),
 * which creates and places the object and adds a body if asked; they then add and size a collider
 * and return it for further changes. Tests advance the simulation with Steps() and get from a
 * collider to its body with BodyOf().
 */
#pragma once
#include <string>

#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

// A world with its physics installed, and shorthands for placing shapes in it.
struct PhysicsScene {
  enum class With { Nothing, Body };

  // Declared before the world so that it is destroyed after it: the world holds a pointer to it.
  engine::PhysicsWorld physics;
  engine::World world;

  PhysicsScene() { world.SetPhysics(&physics); }

  // An object at the position; with a body, its Rigidbody comes before any collider.
  engine::GameObject& Object(const std::string& name, glm::vec3 position, int layer = 0, With with = With::Nothing) {
    engine::GameObject& object = world.CreateObject(name);
    object.SetLayer(layer);
    // Layer and position are set before any component is added, so components start out in the
    // right place.
    object.transform().SetPosition(position);
    if (with == With::Body) object.AddComponent<engine::Rigidbody>();
    return object;
  }
  engine::SphereCollider& Sphere(const std::string& name, glm::vec3 position, float radius, int layer = 0,
                                 With with = With::Nothing) {
    auto& sphere = Object(name, position, layer, with).AddComponent<engine::SphereCollider>();
    sphere.SetRadius(radius);
    return sphere;
  }
  engine::BoxCollider& Box(const std::string& name, glm::vec3 position, glm::vec3 size, int layer = 0,
                           With with = With::Nothing) {
    auto& box = Object(name, position, layer, with).AddComponent<engine::BoxCollider>();
    box.SetSize(size);
    return box;
  }
  engine::CapsuleCollider& Capsule(const std::string& name, glm::vec3 position, float radius, float height,
                                   int layer = 0, With with = With::Nothing) {
    auto& capsule = Object(name, position, layer, with).AddComponent<engine::CapsuleCollider>();
    capsule.SetRadius(radius);
    // This is the full height, caps included: a capsule of height 1 stands with its centre 0.5
    // above the floor.
    capsule.SetHeight(height);
    return capsule;
  }
  static engine::Rigidbody& BodyOf(engine::Component& component) {
    // The object must have a Rigidbody, for example from With::Body, since the result is
    // dereferenced directly.
    return *component.gameObject().GetComponent<engine::Rigidbody>();
  }
  void Steps(int count) {
    for (int i = 0; i < count; ++i) world.Step(engine::Time::kFixedDeltaTime);
  }
};
