#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object_ref.h"

namespace engine {

class Component;
class GameObject;
class World;

// Every object of one world: a slot table (a handle is a slot plus a generation), the root objects
// in creation order and every component in creation order. It owns the objects; it runs no hooks.
class ObjectTable {
 public:
  ObjectTable();
  ~ObjectTable();
  ObjectTable(const ObjectTable&) = delete;
  ObjectTable& operator=(const ObjectTable&) = delete;

  // A new root object in a free slot (or a new one).
  GameObject& Allocate(World& world, std::string name);
  // Frees the object's slot: its handles read empty from now on, even once the slot is reused.
  void Free(GameObject& object);
  GameObject* Resolve(ObjectRef ref) const;
  int count() const;

  // Keeps the root list in step with a change of parent.
  void ParentChanged(GameObject& object, bool wasRoot);
  void RemoveRoot(GameObject& object);
  // Root objects of the scene, then the surviving ones, in creation order.
  std::vector<GameObject*> Roots() const;
  // Every root, surviving or not, in creation order.
  const std::vector<GameObject*>& rootsInCreationOrder() const { return roots_; }
  // Visits active objects in hierarchy order until the visit returns false.
  void VisitActive(const std::function<bool(GameObject&)>& visit) const;
  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;

  void AddComponent(Component& component);
  void RemoveComponent(const Component& component);
  // Every component in creation order; nullptr where one was freed since the last compaction.
  const std::vector<Component*>& components() const { return components_; }
  // Closes the gaps left by freed components (at the end of a frame, when nobody walks the list).
  void CompactComponents();

 private:
  struct Slot {
    std::uint32_t generation = 0;
    std::unique_ptr<GameObject> object;
  };

  std::vector<Slot> slots_;
  std::vector<std::uint32_t> freeSlots_;
  std::vector<GameObject*> roots_;      // scene roots and surviving roots, in creation order
  std::vector<Component*> components_;  // creation order; nullptr where one was freed
  bool componentsFreed_ = false;
};

}  // namespace engine
