#pragma once
#include <utility>
#include <vector>

#include "platform/core/object_ref.h"

namespace engine {

class Component;
class GameObject;
class ObjectTable;
struct Time;

// The hooks an object's life calls for: created, enabled and disabled as its state changes (held
// back while a builder runs), start before the first step, and destruction at the end of the frame.
class ObjectLifecycle {
 public:
  ObjectLifecycle(ObjectTable& objects, const Time& time) : objects_(objects), time_(time) {}

  // While a builder runs, new objects and components wait with their hooks; they run, parent
  // first, when the outermost builder ends.
  void BeginConstruction() { ++constructionDepth_; }
  void EndConstruction();
  // A new object (its hooks wait when a builder runs).
  void Created(GameObject& object);
  void ComponentAttached(Component& component);

  // Runs the created / enabled / disabled hooks that the object's state now calls for, parent first.
  void RefreshActivation(GameObject& object);
  void RefreshComponent(Component& component);
  // Start hooks of components that have not started yet.
  void RunStarts();

  // Marks the object for destruction at the end of the frame, or after the delay in game seconds.
  void Destroy(GameObject& object, float delaySeconds);
  // End of frame: destroys what is marked (and what destroyed hooks mark in turn).
  void DestroyMarked();
  // Disables the tree, runs its destroyed hooks, takes it out of its parent and frees it.
  void DestroyNow(GameObject& object);

 private:
  // Active in the hierarchy and not being destroyed.
  static bool IsLive(const GameObject& object);
  bool IsUnderConstruction(const GameObject& object) const;
  void RefreshComponent(Component& component, bool objectActive);
  void MarkBeingDestroyed(GameObject& object);
  void RunDestroyHooks(GameObject& object);
  void FreeTree(GameObject& object);

  ObjectTable& objects_;
  const Time& time_;
  int constructionDepth_ = 0;
  std::vector<ObjectRef> constructed_;  // objects made while a builder runs
  std::vector<Component*> pendingStart_;
  std::vector<ObjectRef> destroyQueue_;
  std::vector<std::pair<double, ObjectRef>> delayedDestroys_;
};

}  // namespace engine
