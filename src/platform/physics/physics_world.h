#pragma once
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/ref.h"
#include "platform/core/world.h"
#include "platform/physics/collision_matrix.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/raycast_hit.h"

namespace engine {

class Collider;
class MeshCollider;
class Rigidbody;
struct ColliderShape;

namespace detail {
struct ColliderEntry;
struct ShapePart;
struct TriangleTile;
}  // namespace detail

// The physics of one world, on Bullet: the colliders and bodies of its active objects, one
// fixed step at a time, and the ray and overlap queries. Install it before the scene is built
// (colliders enabled earlier stay out of it) with world.SetPhysics(&physics), and keep it alive
// as long as the world, or take it out of the world first.
//
// Queries see the shapes as the last step (or the last enable) left them and include triggers.
// Their order follows from everything that happened before (no addresses, no clocks), so the
// same run lists the same colliders in the same order.
class PhysicsWorld final : public PhysicsSimulation {
 public:
  static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The physics installed in the world, or nullptr.
  static PhysicsWorld* Find(const World& world);
  // The physics installed in the world; there must be one.
  static PhysicsWorld& Of(const World& world);

  // One step: moved objects carry their shapes along, bodies move, objects follow their bodies.
  void Simulate(float dt) override;
  // The body–trigger pairs whose overlap began in the last step, each once.
  std::vector<TriggerContact> TakeTriggerEnters() override;
  // False once a shape of the contact has been disabled since the step found it.
  bool StillReports(const TriggerContact& contact) const override;

  // The nearest hit along the ray on the mask's layers, up to maxDistance (no limit by default).
  // A ray starting inside a solid shape does not hit that shape.
  std::optional<RaycastHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance = kUnlimited,
                                    LayerMask mask = kAllLayers) const;
  // Every collider on the mask's layers that touches or lies in the sphere, into results.
  void OverlapSphere(glm::vec3 centre, float radius, LayerMask mask, std::vector<Ref<Collider>>& results) const;

  // Which layers collide; queries ignore it and go by their masks.
  const CollisionMatrix& collisionMatrix() const { return matrix_; }
  void SetLayersCollide(int a, int b, bool collide);
  // (0, -9.81, 0) unless set.
  glm::vec3 gravity() const;
  void SetGravity(glm::vec3 gravity);

  // Colliders taking part now.
  int colliderCount() const { return static_cast<int>(entries_.size()); }
  // Bullet collision objects alive now (a mesh collider has one per tile).
  int bulletObjectCount() const;

 private:
  friend class Collider;
  friend class MeshCollider;
  friend class Rigidbody;
  struct Bullet;

  void Register(Collider& collider);
  void Unregister(Collider& collider);
  // Builds the collider's parts afresh (new size, trigger flag, body settings); it stays the same
  // collider for contacts that began before and for ties between hits.
  void Rebuild(Collider& collider);
  void MeshChanged(MeshCollider& collider);
  void RigidbodyEnabled(Rigidbody& rigidbody);
  void RigidbodyDisabled(Rigidbody& rigidbody);

  void Enter(Collider& collider, std::uint64_t serial);
  void Forget(detail::ColliderEntry& entry);
  std::unique_ptr<detail::ShapePart> MakePrimitivePart(detail::ColliderEntry& entry, const ColliderShape& shape);
  std::unique_ptr<detail::ShapePart> MakeTilePart(detail::ColliderEntry& entry, const detail::TriangleTile& tile);
  // Puts the part into (or takes it out of) Bullet and the query index.
  void Enlist(detail::ColliderEntry& entry, detail::ShapePart& part);
  void Delist(detail::ColliderEntry& entry, detail::ShapePart& part);
  void ReplaceTile(detail::ColliderEntry& entry, detail::ShapePart& part, const detail::TriangleTile& tile);
  void PlaceParts(detail::ColliderEntry& entry);
  void Relist(detail::ColliderEntry& entry, int layer);
  void FollowTransforms();
  void FollowBodies();

  // A trigger entry found by a step, with the two registrations it was found for.
  struct FoundEnter {
    TriggerContact contact;
    const Collider* body;
    std::uint64_t bodySerial;
    const Collider* trigger;
    std::uint64_t triggerSerial;
  };

  std::unique_ptr<Bullet> bullet_;
  CollisionMatrix matrix_;
  std::vector<std::unique_ptr<detail::ColliderEntry>> entries_;
  std::uint64_t lastSerial_ = 0;
  std::vector<FoundEnter> enters_;
  std::size_t entersTaken_ = 0;  // the first ones have been handed out
  mutable std::uint64_t lastOverlapQuery_ = 0;
};

}  // namespace engine
