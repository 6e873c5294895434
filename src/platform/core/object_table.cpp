/*
 * Stores a world's objects in reusable slots and resolves a handle by comparing its generation
 * with the slot's. New objects join the root list, and reparenting moves them out of it or back.
 * Components sit in a separate list where each knows its own position; freeing one leaves a gap
 * until the list is compacted. Searches walk active trees from the roots and share one visitor.
 */
#include "platform/core/object_table.h"

#include <algorithm>

#include "platform/core/game_object.h"

namespace engine {
namespace {

// Generations are unique across every world of the process, so a handle kept from an earlier
// world (in a process-wide list, say) never names an object of a later one.
std::uint32_t NextGeneration() {
  static std::uint32_t last = 0;
  if (++last == 0) ++last;  // 0 never names a live object
  return last;
}

bool VisitTree(GameObject& object, const std::function<bool(GameObject&)>& visit) {
  // An inactive object hides its whole subtree, yet returning true lets the walk go on to its
  // siblings; false ends the entire walk.
  if (!object.activeSelf()) return true;
  if (!visit(object)) return false;
  for (Transform* child : object.transform().children())
    if (!VisitTree(child->gameObject(), visit)) return false;
  return true;
}

}  // namespace

ObjectTable::ObjectTable() = default;
ObjectTable::~ObjectTable() = default;

GameObject& ObjectTable::Allocate(World& world, std::string name) {
  std::uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
    slots_.back().generation = NextGeneration();
  }
  Slot& slot = slots_[index];
  // The handle takes the slot's present generation, which Free has already advanced if the slot
  // was used before.
  slot.object = std::make_unique<GameObject>(world, ObjectRef(index, slot.generation), std::move(name));
  roots_.push_back(slot.object.get());
  return *slot.object;
}

void ObjectTable::Free(GameObject& object) {
  // Must come before the reset below, which destroys the object and would leave dangling pointers
  // in the component list.
  for (const auto& c : object.components()) RemoveComponent(*c);
  const std::uint32_t index = object.ref().slot();
  Slot& slot = slots_[index];
  // If slot 3 moves from generation 7 to 12, a kept handle (3, 7) no longer matches, whatever
  // object takes the slot next.
  slot.generation = NextGeneration();
  freeSlots_.push_back(index);
  slot.object.reset();
}

GameObject* ObjectTable::Resolve(ObjectRef ref) const {
  if (ref.slot() >= slots_.size()) return nullptr;
  const Slot& slot = slots_[ref.slot()];
  // A free slot holds no object, so even a matching generation gives nullptr. Slots never carry
  // generation 0, so a default handle fails the comparison.
  return slot.generation == ref.generation() ? slot.object.get() : nullptr;
}

int ObjectTable::count() const {
  return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.object != nullptr; }));
}

void ObjectTable::ParentChanged(GameObject& object, bool wasRoot) {
  const bool isRoot = object.transform().parent() == nullptr;
  if (wasRoot && !isRoot) std::erase(roots_, &object);
  // An object that becomes a root again goes to the end of the list, not back to its earlier
  // place.
  if (!wasRoot && isRoot) roots_.push_back(&object);
}

void ObjectTable::RemoveRoot(GameObject& object) { std::erase(roots_, &object); }

std::vector<GameObject*> ObjectTable::Roots() const {
  // Two passes keep the relative order within each group. The result is a copy, so a visitor may
  // change the root list during a walk.
  std::vector<GameObject*> ordered;
  for (GameObject* r : roots_)
    if (!r->survivesSceneLoads()) ordered.push_back(r);
  for (GameObject* r : roots_)
    if (r->survivesSceneLoads()) ordered.push_back(r);
  return ordered;
}

void ObjectTable::VisitActive(const std::function<bool(GameObject&)>& visit) const {
  for (GameObject* root : Roots())
    if (!VisitTree(*root, visit)) return;
}

GameObject* ObjectTable::Find(std::string_view name) const {
  GameObject* found = nullptr;
  VisitActive([&](GameObject& o) {
    if (o.name() == name) found = &o;
    // Returning false at the first match ends the walk, so the earliest active object in hierarchy
    // order wins.
    return found == nullptr;
  });
  return found;
}

GameObject* ObjectTable::FindWithTag(std::string_view tag) const {
  GameObject* found = nullptr;
  VisitActive([&](GameObject& o) {
    if (o.tag() == tag) found = &o;
    return found == nullptr;
  });
  return found;
}

std::vector<GameObject*> ObjectTable::FindAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> all;
  VisitActive([&](GameObject& o) {
    if (o.tag() == tag) all.push_back(&o);
    return true;
  });
  return all;
}

void ObjectTable::AddComponent(Component& component) {
  // The index equals the position in the list, so removal needs no search.
  component.creationIndex_ = components_.size();
  components_.push_back(&component);
}

void ObjectTable::RemoveComponent(const Component& component) {
  // The gap stays so that positions of other components hold while someone walks the list by
  // index.
  components_[component.creationIndex_] = nullptr;
  componentsFreed_ = true;
}

void ObjectTable::CompactComponents() {
  if (!componentsFreed_) return;
  componentsFreed_ = false;
  std::erase(components_, nullptr);
  // Positions shift when gaps close: with entry 1 of three freed, the component at 2 moves to 1. A
  // stale index would make a later removal clear the wrong entry.
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->creationIndex_ = i;
}

}  // namespace engine
