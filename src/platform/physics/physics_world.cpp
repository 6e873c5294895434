/*
 * Keeps a Bullet scene, a query index and a trigger tracker in step with a world's colliders. Each
 * registered collider has an entry that owns its parts, one for a primitive or one per mesh tile,
 * and Enlist and Delist put a part into both Bullet and the index or take it out of both. Simulate
 * carries moved transforms into Bullet, steps, writes the poses of non-kinematic bodies back and
 * finally collects trigger enters. Raycast and OverlapSphere take their candidates from the index.
 * An entry's serial survives a rebuild, so it identifies the registration and settles ties.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/physics/collider.h"
#include "platform/physics/internal/bullet_convert.h"
#include "platform/physics/internal/bullet_scene.h"
#include "platform/physics/internal/collider_entry.h"
#include "platform/physics/internal/part_geometry.h"
#include "platform/physics/internal/query_index.h"
#include "platform/physics/internal/trigger_tracker.h"
#include "platform/physics/internal/triangle_tile_shape.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigidbody.h"

namespace engine {

using detail::ColliderEntry;
using detail::ShapePart;
using detail::ToBullet;
using detail::ToGlm;

// The header only declares this type, so the constructor and destructor of PhysicsWorld must be
// defined below it, where unique_ptr can see it whole. Members are destroyed in reverse order, the
// scene last.
struct PhysicsWorld::Bullet {
  detail::BulletScene scene;
  detail::QueryIndex queries;
  detail::TriggerTracker triggers;
};

namespace {

// Bullet damps by (1 - d)^dt per step; the drag of a body means 1 / (1 + drag × dt) per step.
float DampingFor(float drag) {
  // Solving (1 - d)^dt = 1 / (1 + drag × dt) for d gives the line below. With a step of 0.02 and a
  // drag of 5 the factor is 1 / 1.1, so d = 1 - 1.1^-50, about 0.9915. The result holds only for
  // steps of this length; negative drag counts as none.
  const float dt = Time::kFixedDeltaTime;
  return std::clamp(1.0f - std::pow(1.0f + dt * std::max(drag, 0.0f), -1.0f / dt), 0.0f, 1.0f);
}

// Builds a Bullet axis factor, where 0 cancels an axis and 1 leaves it free: freezing only y gives
// (1, 0, 1).
btVector3 FreeAxes(RigidbodyConstraints constraints, RigidbodyConstraints x, RigidbodyConstraints y,
                   RigidbodyConstraints z) {
  return {HasAll(constraints, x) ? 0.0f : 1.0f, HasAll(constraints, y) ? 0.0f : 1.0f,
          HasAll(constraints, z) ? 0.0f : 1.0f};
}

btVector3 LinearFactor(const Rigidbody& body) {
  using C = RigidbodyConstraints;
  return FreeAxes(body.constraints(), C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ);
}

// Returns null for a mesh, so callers must sort meshes out first, as Enter does.
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& shape) {
  switch (shape.kind) {
    case ColliderShape::Kind::Sphere:
      return std::make_unique<btSphereShape>(shape.radius);
    case ColliderShape::Kind::Capsule:
      // Bullet wants the height of the cylinder between the two caps: height 2 with radius 0.5
      // gives 1. A capsule shorter than its diameter becomes a sphere.
      return std::make_unique<btCapsuleShape>(shape.radius, std::max(0.0f, shape.height - 2.0f * shape.radius));
    case ColliderShape::Kind::Box: {
      // The lower limit keeps a flat or zero-sized box from having no thickness at all.
      const glm::vec3 half = glm::max(shape.size * 0.5f, glm::vec3(1e-4f));
      auto box = std::make_unique<btBoxShape>(ToBullet(half));
      // Bullet keeps its margin inside the box; a thin box needs a thin margin.
      box->setMargin(std::min(box->getMargin(), 0.5f * std::min({half.x, half.y, half.z})));
      return box;
    }
    case ColliderShape::Kind::Mesh:
      break;  // meshes are built tile by tile
  }
  return nullptr;
}

std::unique_ptr<btRigidBody> MakeBody(const Rigidbody& settings, btCollisionShape& shape) {
  using C = RigidbodyConstraints;
  // To Bullet, mass 0 means that forces cannot move the body, which is what a kinematic one needs;
  // its inertia then stays zero too.
  const float mass = settings.isKinematic() ? 0.0f : settings.mass();
  btVector3 inertia(0, 0, 0);
  if (mass > 0.0f) shape.calculateLocalInertia(mass, inertia);
  // No motion state is passed: Place sets the pose on the body itself and FollowBodies reads it
  // back from there.
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
  info.m_linearDamping = DampingFor(settings.drag());
  info.m_angularDamping = DampingFor(settings.angularDrag());
  auto body = std::make_unique<btRigidBody>(info);
  body->setLinearFactor(LinearFactor(settings));
  body->setAngularFactor(FreeAxes(settings.constraints(), C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ));
  // Bullet turns this gyroscopic term on by default, so it has to be cleared explicitly.
  int flags = body->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
  // Zero gravity alone would not last, since adding a body to the world gives it the world's
  // gravity unless this flag is set.
  if (!settings.useGravity()) {
    flags |= BT_DISABLE_WORLD_GRAVITY;
    body->setGravity(btVector3(0, 0, 0));
  }
  body->setFlags(flags);
  if (settings.isKinematic()) {
    body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
  } else {
    // Bullet applies the linear factor to forces and impulses but not to a velocity set directly,
    // so frozen axes are cleared here: (3, 2, 0) with y frozen becomes (3, 0, 0).
    body->setLinearVelocity(ToBullet(settings.velocity()) * LinearFactor(settings));
  }
  // Bodies never fall asleep: the game writes their velocities every frame anyway.
  body->setActivationState(DISABLE_DEACTIVATION);
  return body;
}

std::unique_ptr<btCollisionObject> MakeStaticObject(btCollisionShape& shape) {
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(&shape);
  object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
  // Asleep, Bullet leaves its bounds alone each step; the physics world updates them when the
  // object is moved.
  object->setActivationState(ISLAND_SLEEPING);
  return object;
}

// Puts a collision object in place at once, as a teleport: no sweep from where it was.
void Place(btCollisionObject& object, const btTransform& placement) {
  if (btRigidBody* body = btRigidBody::upcast(&object)) {
    body->setCenterOfMassTransform(placement);
  } else {
    object.setWorldTransform(placement);
    object.setInterpolationWorldTransform(placement);
  }
}

// Works out a part's pose from the synced pose, so that must be up to date first. The centre turns
// with the object: position (5, 0, 0), centre (0, 0, 1) and a quarter turn about y, which takes z
// to x, give (6, 0, 0). FollowBodies undoes this sum.
btTransform PartTransform(const ColliderEntry& entry) {
  return btTransform(ToBullet(entry.syncedRotation),
                     ToBullet(entry.syncedPosition + entry.syncedRotation * entry.center));
}

// Records where a sphere or capsule part now is, for the queries.
void NoteCore(ShapePart& part) {
  if (part.round) part.core = detail::CoreOf(*part.shape, part.object->getWorldTransform());
}

// Gives world-space bounds for the pose the object has now, so it must be placed before the call.
void Bounds(const btCollisionObject& object, glm::vec3& min, glm::vec3& max) {
  btVector3 lo, hi;
  object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
  min = ToGlm(lo);
  max = ToGlm(hi);
}

}  // namespace

PhysicsWorld::PhysicsWorld() : bullet_(std::make_unique<Bullet>()) {}

// Forgetting the entries one by one also clears the pointers that colliders and rigidbodies hold
// to them, and it must happen while the Bullet scene still exists.
PhysicsWorld::~PhysicsWorld() {
  while (!entries_.empty()) Forget(*entries_.back());
}

// A world with no physics, or with another kind of PhysicsSimulation, gives nullptr.
PhysicsWorld* PhysicsWorld::Find(const World& world) { return dynamic_cast<PhysicsWorld*>(world.physics()); }

PhysicsWorld& PhysicsWorld::Of(const World& world) {
  PhysicsWorld* physics = Find(world);
  if (!physics) throw std::logic_error("no PhysicsWorld is installed in this world: call World::SetPhysics first");
  return *physics;
}

// ---- the step

void PhysicsWorld::Simulate(float dt) {
  // Enters already handed out are kept until now because StillReports looks them up; those not yet
  // taken stay queued.
  enters_.erase(enters_.begin(), enters_.begin() + static_cast<std::ptrdiff_t>(entersTaken_));
  entersTaken_ = 0;
  bullet_->queries.Tidy();
  FollowTransforms();
  // The list holds bare part pointers, and parts may have been destroyed since the last step. The
  // dispatcher only appends, so without this old pairs would also be tested again.
  bullet_->scene.dispatcher().ForgetTriggerPairs();
  // Zero substeps makes Bullet advance by exactly dt in one step, with no time carried over or
  // interpolated.
  bullet_->scene.dynamics().stepSimulation(dt, 0, dt);
  FollowBodies();
  for (const auto& pair : bullet_->triggers.Update(bullet_->scene.dispatcher(), bullet_->scene.dynamics()))
    enters_.push_back({{pair.body, pair.trigger}, pair.bodyCollider, pair.bodySerial, pair.triggerCollider, pair.triggerSerial});
}

// Moves a marker instead of erasing, so a second call before the next step returns nothing while
// StillReports can still find the contacts.
std::vector<TriggerContact> PhysicsWorld::TakeTriggerEnters() {
  std::vector<TriggerContact> contacts;
  for (std::size_t i = entersTaken_; i < enters_.size(); ++i) contacts.push_back(enters_[i].contact);
  entersTaken_ = enters_.size();
  return contacts;
}

bool PhysicsWorld::StillReports(const TriggerContact& contact) const {
  // Colliders live as long as their objects: once both objects resolve, the pointers are good.
  if (!contact.body.get() || !contact.trigger.get()) return false;
  const auto registered = [](const Collider* collider, std::uint64_t serial) {
    return collider->entry_ && collider->entry_->serial == serial;
  };
  // Comparing serials tells registrations apart: a rebuilt collider keeps its serial and still
  // reports, while one disabled and enabled again has a new serial and does not.
  return std::any_of(enters_.begin(), enters_.end(), [&](const FoundEnter& found) {
    return found.contact.body == contact.body && found.contact.trigger == contact.trigger &&
           registered(found.body, found.bodySerial) && registered(found.trigger, found.triggerSerial);
  });
}

// Applies layer changes and moves made since the last sync. The comparison is exact, so an object
// that has not moved costs no update, and a simulated body whose transform was written by hand is
// teleported there.
void PhysicsWorld::FollowTransforms() {
  for (const auto& entry : entries_) {
    const GameObject& object = entry->collider->gameObject();
    if (object.layer() != entry->layer) Relist(*entry, object.layer());
    const glm::vec3 position = object.transform().position();
    const glm::quat rotation = object.transform().rotation();
    if (position == entry->syncedPosition && rotation == entry->syncedRotation) continue;
    entry->syncedPosition = position;
    entry->syncedRotation = rotation;
    PlaceParts(*entry);
  }
}

void PhysicsWorld::FollowBodies() {
  for (const auto& entry : entries_) {
    const btRigidBody* body = entry->body();
    // Kinematic bodies take their pose from the transform, and entries without a body are static,
    // so neither has anything to write back.
    if (!body || body->isKinematicObject()) continue;
    const btTransform& placement = body->getWorldTransform();
    const glm::quat rotation = ToGlm(placement.getRotation());
    Transform& transform = entry->collider->transform();
    transform.SetPosition(ToGlm(placement.getOrigin()) - rotation * entry->center);
    // With rotation frozen on all axes the transform keeps its own rotation, free of the rounding
    // of a trip through Bullet.
    if (!body->getAngularFactor().isZero()) transform.SetRotation(rotation);
    // Remember what the transform reads back, so that only a real move counts as one.
    entry->syncedPosition = transform.position();
    entry->syncedRotation = transform.rotation();
    // Meshes are never driven, so an entry with a body has exactly one part.
    ShapePart& part = *entry->parts.front();
    NoteCore(part);
    glm::vec3 min, max;
    Bounds(*body, min, max);
    bullet_->queries.Move(part, entry->layer, min, max);
  }
}

// ---- queries

std::optional<RaycastHit> PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                LayerMask mask) const {
  const float length = glm::length(direction);
  // Written as negated comparisons so that NaN is rejected along with a zero direction or a
  // negative distance; an infinite distance passes.
  if (!(length > 0.0f) || !(maxDistance >= 0.0f)) return std::nullopt;
  const glm::vec3 unit = direction / length;
  const ShapePart* best = nullptr;
  detail::RayContact nearest{};
  // The visitor returns how far the rest of the search need look: the same reach after a miss, the
  // hit's distance after a better hit. A hit at 8 thus limits later casts to 8. On a tie, serial 3
  // replaces serial 7 but not the other way round.
  bullet_->queries.VisitRay(mask, origin, unit, maxDistance, [&](const ShapePart& part, float reach) {
    const auto contact = part.round ? detail::CastRay(part.core, origin, unit, reach)
                                    : detail::CastRay(*part.object, origin, unit, reach);
    // Equally near hits go to the collider enabled first.
    if (!contact || (best && contact->distance == nearest.distance && part.entry->serial > best->entry->serial))
      return reach;
    best = &part;
    nearest = *contact;
    return contact->distance;
  });
  if (!best) return std::nullopt;
  return RaycastHit{best->entry->object, Ref<Collider>(best->entry->collider), origin + unit * nearest.distance,
                    nearest.normal, nearest.distance};
}

void PhysicsWorld::OverlapSphere(glm::vec3 centre, float radius, LayerMask mask,
                                 std::vector<Ref<Collider>>& results) const {
  results.clear();
  // A fresh number per query marks the entries already listed, so no marks need clearing
  // afterwards. The marks are written even though the method is const, so queries must not overlap
  // in time.
  const std::uint64_t query = ++lastOverlapQuery_;
  bullet_->queries.VisitSphere(mask, centre, radius, [&](const ShapePart& part) {
    // A mesh collider meets the sphere once per tile; list it once.
    if (part.entry->lastQuery == query) return;
    const float distance = part.round ? detail::DistanceToSurface(part.core, centre)
                                      : detail::DistanceToSurface(*part.object, centre);
    if (distance > radius) return;
    // Marked only once a part really lies within reach; after a miss, another tile of the same
    // mesh may still touch the sphere.
    part.entry->lastQuery = query;
    results.emplace_back(part.entry->collider);
  });
}

// ---- settings

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
  // Bullet stores group and mask when an object is added, so the entries on both layers are taken
  // out and put back to pick up the new matrix.
  matrix_.SetLayersCollide(a, b, collide);
  for (const auto& entry : entries_)
    if (entry->layer == a || entry->layer == b) Relist(*entry, entry->layer);
}

glm::vec3 PhysicsWorld::gravity() const { return ToGlm(bullet_->scene.dynamics().getGravity()); }

// Bullet passes the new value on to bodies already in the world, except those flagged
// BT_DISABLE_WORLD_GRAVITY.
void PhysicsWorld::SetGravity(glm::vec3 gravity) { bullet_->scene.dynamics().setGravity(ToBullet(gravity)); }

int PhysicsWorld::bulletObjectCount() const { return bullet_->scene.dynamics().getNumCollisionObjects(); }

// ---- colliders coming and going

void PhysicsWorld::Register(Collider& collider) { Enter(collider, ++lastSerial_); }

// The collider must be registered: its entry is used unchecked and destroyed here.
void PhysicsWorld::Unregister(Collider& collider) { Forget(*collider.entry_); }

void PhysicsWorld::Rebuild(Collider& collider) {
  // Copied first because Forget destroys the entry. With the same serial, an overlap that
  // continues is not reported as a new one.
  const std::uint64_t serial = collider.entry_->serial;
  Forget(*collider.entry_);
  Enter(collider, serial);
}

// Rebuilds the first registered collider that is not a mesh, and Enter then finds the rigidbody
// and gives it a body. If no such collider is registered yet, a later Enter makes the link.
void PhysicsWorld::RigidbodyEnabled(Rigidbody& rigidbody) {
  if (rigidbody.driven_) return;
  for (Collider* collider : rigidbody.gameObject().GetComponents<Collider>()) {
    if (collider->entry_ && collider->shape().kind != ColliderShape::Kind::Mesh) {
      Rebuild(*collider);
      return;
    }
  }
}

void PhysicsWorld::RigidbodyDisabled(Rigidbody& rigidbody) {
  // When the whole object goes, its colliders leave on their own right after.
  if (rigidbody.enabled()) return;
  // Enter passes over a disabled rigidbody, so the collider comes back as a static object.
  Rebuild(*rigidbody.driven_->collider);
}

void PhysicsWorld::Enter(Collider& collider, std::uint64_t serial) {
  GameObject& object = collider.gameObject();
  auto entry = std::make_unique<ColliderEntry>();
  entry->physics = this;
  entry->collider = &collider;
  entry->object = object.ref();
  entry->serial = serial;
  entry->layer = object.layer();
  entry->trigger = collider.isTrigger();
  entry->center = collider.center();
  entry->syncedPosition = object.transform().position();
  entry->syncedRotation = object.transform().rotation();
  entry->index = entries_.size();
  collider.entry_ = entry.get();
  const ColliderShape shape = collider.shape();
  if (shape.kind == ColliderShape::Kind::Mesh) {
    for (const detail::TriangleTile& tile : static_cast<MeshCollider&>(collider).tiling_.tiles())
      entry->parts.push_back(MakeTilePart(*entry, tile));
  } else {
    Rigidbody* rigidbody = object.GetComponent<Rigidbody>();
    // A rigidbody drives one collider at a time; other colliders on the object become static
    // objects.
    if (rigidbody && rigidbody->enabled() && !rigidbody->driven_) entry->rigidbody = rigidbody;
    // The body is made while driven_ is still null, so velocity() returns the stored value, which
    // Forget saved during a rebuild. Linking first would ask a body that does not exist yet.
    entry->parts.push_back(MakePrimitivePart(*entry, shape));
    if (entry->rigidbody) entry->rigidbody->driven_ = entry.get();
  }
  // Enlist reads the entry's pose, layer, trigger flag and rigidbody, so it comes after all of
  // them are set.
  for (const auto& part : entry->parts) Enlist(*entry, *part);
  entries_.push_back(std::move(entry));
}

void PhysicsWorld::Forget(ColliderEntry& entry) {
  if (Rigidbody* rigidbody = entry.rigidbody) {
    // Saved before the body goes, so the rigidbody keeps its speed through a rebuild.
    rigidbody->velocity_ = ToGlm(entry.body()->getLinearVelocity());
    rigidbody->driven_ = nullptr;
  }
  for (const auto& part : entry.parts) Delist(entry, *part);
  entry.collider->entry_ = nullptr;
  // Swap-remove: the list's order never decides anything that is seen.
  const std::size_t index = entry.index;
  // For the last entry this swaps it with itself and changes nothing; otherwise the entry moved
  // into the gap gets its new index. The pop destroys the forgotten entry, so the reference is
  // dead afterwards.
  std::swap(entries_[index], entries_.back());
  entries_[index]->index = index;
  entries_.pop_back();
}

std::unique_ptr<ShapePart> PhysicsWorld::MakePrimitivePart(ColliderEntry& entry, const ColliderShape& shape) {
  auto part = std::make_unique<ShapePart>();
  part->entry = &entry;
  // The shape comes first because the Bullet object keeps only a bare pointer to it; the part owns
  // both.
  part->shape = MakeShape(shape);
  part->round = detail::IsRound(*part->shape);
  if (entry.rigidbody) part->object = MakeBody(*entry.rigidbody, *part->shape);
  else part->object = MakeStaticObject(*part->shape);
  return part;
}

std::unique_ptr<ShapePart> PhysicsWorld::MakeTilePart(ColliderEntry& entry, const detail::TriangleTile& tile) {
  auto part = std::make_unique<ShapePart>();
  part->entry = &entry;
  part->shape = std::make_unique<detail::TriangleTileShape>(tile);
  part->object = MakeStaticObject(*part->shape);
  // Key and revision let MeshChanged tell later whether this tile stayed, changed or went.
  part->tileKey = tile.key;
  part->tileRevision = tile.revision;
  return part;
}

void PhysicsWorld::Enlist(ColliderEntry& entry, ShapePart& part) {
  btCollisionObject& object = *part.object;
  // Parts are held by unique_ptr, so this address stays valid when the entry's list is moved or
  // grows.
  object.setUserPointer(&part);
  object.setUserIndex(static_cast<int>(entry.serial));
  // TriggerDispatcher recognises a trigger by the lack of contact response.
  if (entry.trigger) object.setCollisionFlags(object.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  // Placed before it is added, because Bullet computes the broadphase bounds on adding.
  Place(object, PartTransform(entry));
  const int group = static_cast<int>(LayerBit(entry.layer));
  const int mask = static_cast<int>(matrix_.MaskOf(entry.layer));
  btDiscreteDynamicsWorld& dynamics = bullet_->scene.dynamics();
  // Only addRigidBody makes Bullet simulate the body; addCollisionObject would merely let others
  // collide with it.
  if (entry.rigidbody) dynamics.addRigidBody(static_cast<btRigidBody*>(&object), group, mask);
  else dynamics.addCollisionObject(&object, group, mask);
  NoteCore(part);
  glm::vec3 min, max;
  Bounds(object, min, max);
  bullet_->queries.Insert(part, entry.layer, min, max);
}

// The entry must still hold the layer the part was inserted under. Bullet's removal here handles
// rigid bodies as well as plain objects.
void PhysicsWorld::Delist(ColliderEntry& entry, ShapePart& part) {
  bullet_->scene.dynamics().removeCollisionObject(part.object.get());
  bullet_->queries.Remove(part, entry.layer);
}

void PhysicsWorld::Relist(ColliderEntry& entry, int layer) {
  for (const auto& part : entry.parts) Delist(entry, *part);
  // Changed between the two loops, since Delist needs the old layer and Enlist the new one.
  entry.layer = layer;
  for (const auto& part : entry.parts) Enlist(entry, *part);
}

void PhysicsWorld::PlaceParts(ColliderEntry& entry) {
  const btTransform placement = PartTransform(entry);
  for (const auto& part : entry.parts) {
    Place(*part->object, placement);
    // Static objects are kept asleep, so their broadphase bounds have to be renewed by hand.
    bullet_->scene.dynamics().updateSingleAabb(part->object.get());
    NoteCore(*part);
    glm::vec3 min, max;
    Bounds(*part->object, min, max);
    bullet_->queries.Move(*part, entry.layer, min, max);
  }
}

// ---- mesh colliders

void PhysicsWorld::MeshChanged(MeshCollider& collider) {
  ColliderEntry& entry = *collider.entry_;
  std::vector<std::unique_ptr<ShapePart>> previous = std::move(entry.parts);
  entry.parts.clear();
  auto old = previous.begin();
  for (const detail::TriangleTile& tile : collider.tiling_.tiles()) {
    for (; old != previous.end() && (*old)->tileKey < tile.key; ++old) Delist(entry, **old);
    if (old != previous.end() && (*old)->tileKey == tile.key) {
      if ((*old)->tileRevision != tile.revision) ReplaceTile(entry, **old, tile);
      entry.parts.push_back(std::move(*old++));
    } else {
      entry.parts.push_back(MakeTilePart(entry, tile));
      Enlist(entry, *entry.parts.back());
    }
  }
  for (; old != previous.end(); ++old) Delist(entry, **old);
}

// Swaps the triangles under a living collision object, which keeps its place in the broadphase and
// the index.
void PhysicsWorld::ReplaceTile(ColliderEntry& entry, ShapePart& part, const detail::TriangleTile& tile) {
  auto shape = std::make_unique<detail::TriangleTileShape>(tile);
  btDiscreteDynamicsWorld& dynamics = bullet_->scene.dynamics();
  // Contacts cached against the old triangles must not survive them.
  dynamics.getPairCache()->cleanProxyFromPairs(part.object->getBroadphaseHandle(), &bullet_->scene.dispatcher());
  part.object->setCollisionShape(shape.get());
  dynamics.updateSingleAabb(part.object.get());
  // This frees the old shape, so the object must already point to the new one.
  part.shape = std::move(shape);
  part.tileRevision = tile.revision;
  glm::vec3 min, max;
  Bounds(*part.object, min, max);
  bullet_->queries.Move(part, entry.layer, min, max);
}

}  // namespace engine
