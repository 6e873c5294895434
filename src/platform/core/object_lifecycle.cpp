/*
 * Runs component hooks by comparing each component's flags with its object's present state and
 * calling whichever hooks close the gap. Objects touched while a builder runs are collected and
 * refreshed together when the outermost builder ends; otherwise a refresh happens at once, from
 * the top of a tree down. Start hooks wait in a queue of their own. Destruction is queued as
 * handles, and each tree is disabled and given its destroy hooks before its memory is freed.
 */
#include "platform/core/object_lifecycle.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/object_table.h"
#include "platform/core/time.h"

namespace engine {
bool ObjectLifecycle::IsLive(const GameObject& object) { return object.activeInHierarchy() && !object.beingDestroyed_; }

// ---- construction

void ObjectLifecycle::EndConstruction() {
  if (--constructionDepth_ > 0) return;
  // The list is taken first because hooks run below may open another builder and fill it again.
  // All flags are cleared before the first refresh, since a parent still flagged would hold back
  // its children.
  const std::vector<ObjectRef> built = std::exchange(constructed_, {});
  for (ObjectRef ref : built)
    if (GameObject* o = objects_.Resolve(ref)) o->underConstruction_ = false;
  // Parents come before their children in creation order, so each tree is refreshed from its top.
  for (ObjectRef ref : built)
    if (GameObject* o = objects_.Resolve(ref)) RefreshActivation(*o);
}

void ObjectLifecycle::Created(GameObject& object) {
  if (constructionDepth_ == 0) return;
  object.underConstruction_ = true;
  constructed_.push_back(object.ref());
}

bool ObjectLifecycle::IsUnderConstruction(const GameObject& object) const {
  // Ancestors count as well, so an unflagged child under a flagged parent also waits.
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (t->gameObject().underConstruction_) return true;
  return false;
}

void ObjectLifecycle::ComponentAttached(Component& component) {
  objects_.AddComponent(component);
  GameObject& owner = component.gameObject();
  if (constructionDepth_ > 0 && !owner.underConstruction_) {
    // A component added to a live object during an assembly also waits for it to end.
    owner.underConstruction_ = true;
    constructed_.push_back(owner.ref());
  }
  if (!IsUnderConstruction(owner)) RefreshComponent(component, IsLive(owner));
}

// ---- activation

void ObjectLifecycle::RefreshComponent(Component& component) { RefreshComponent(component, IsLive(component.gameObject())); }

void ObjectLifecycle::RefreshComponent(Component& c, bool objectActive) {
  if (objectActive && !c.awoken_) {
    // Each flag is set before its hook runs, so a refresh triggered from inside the hook does not
    // run it a second time.
    c.awoken_ = true;
    c.Awake();
    // Awake may have changed the object's state.
    objectActive = IsLive(*c.owner_);
  }
  const bool shouldBeEnabled = objectActive && c.enabled_;
  if (shouldBeEnabled && !c.enabledHookRan_) {
    c.enabledHookRan_ = true;
    // Disabling and enabling again before the start pass must not queue the component twice.
    if (!c.started_ && !c.startQueued_) {
      c.startQueued_ = true;
      pendingStart_.push_back(&c);
    }
    c.OnEnable();
  } else if (!shouldBeEnabled && c.enabledHookRan_) {
    c.enabledHookRan_ = false;
    c.OnDisable();
  }
}

void ObjectLifecycle::RefreshActivation(GameObject& object) {
  if (IsUnderConstruction(object)) return;
  const ObjectRef self = object.ref();
  for (size_t i = 0; i < object.components_.size(); ++i) {
    // Liveness is read again for each component, because the hook before it may have deactivated
    // the object.
    RefreshComponent(*object.components_[i], IsLive(object));
    // A hook may have freed the object; the handle can tell, while the reference would dangle.
    if (!objects_.Resolve(self)) return;
  }
  // A hook may re-parent children: walk a copy.
  const std::vector<Transform*> children = object.transform().children();
  for (Transform* child : children)
    if (child->parent() == &object.transform()) RefreshActivation(child->gameObject());
}

void ObjectLifecycle::RunStarts() {
  // Starts may enable more components; those join the same pass.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i];
    // A component disabled before its start is passed over and stays queued until a later pass
    // finds it enabled.
    if (c->enabledHookRan_ && !c->started_) {
      c->started_ = true;
      c->Start();
    }
  }
  std::erase_if(pendingStart_, [](Component* c) {
    if (!c->started_) return false;
    c->startQueued_ = false;
    return true;
  });
}

// ---- destruction

void ObjectLifecycle::Destroy(GameObject& object, float delaySeconds) {
  if (delaySeconds > 0.0f) {
    // At time 10 with a delay of 2.5 the entry falls due at 12.5. The object is not marked pending
    // yet, so an immediate Destroy can still come first; the entry then resolves to nothing and is
    // dropped.
    delayedDestroys_.emplace_back(time_.time + delaySeconds, object.ref());
    return;
  }
  if (object.destroyPending_) return;
  object.destroyPending_ = true;
  destroyQueue_.push_back(object.ref());
}

void ObjectLifecycle::DestroyMarked() {
  for (auto& [due, ref] : delayedDestroys_) {
    if (time_.time + Time::kWaitSlack < due) continue;
    // A zero delay only appends to destroyQueue_, so the list being walked here does not change.
    if (GameObject* o = objects_.Resolve(ref)) Destroy(*o, 0.0f);
    ref = {};
  }
  std::erase_if(delayedDestroys_, [](const auto& d) { return d.second == ObjectRef{}; });
  // Destroyed hooks may destroy more objects; those go in the same frame.
  while (!destroyQueue_.empty()) {
    const std::vector<ObjectRef> queue = std::exchange(destroyQueue_, {});
    // When a parent and its child are both queued, freeing the parent first empties the child's
    // handle, so the child is not destroyed twice.
    for (ObjectRef ref : queue)
      if (GameObject* o = objects_.Resolve(ref)) DestroyNow(*o);
  }
}

void ObjectLifecycle::DestroyNow(GameObject& object) {
  // The whole tree is marked before the refresh, so no object in it counts as live: enabled
  // components get OnDisable and none is awakened.
  MarkBeingDestroyed(object);
  RefreshActivation(object);
  RunDestroyHooks(object);
  if (Transform* parent = object.transform().parent()) std::erase(parent->children_, &object.transform());
  else objects_.RemoveRoot(object);
  object.transform().parent_ = nullptr;
  FreeTree(object);
}

void ObjectLifecycle::MarkBeingDestroyed(GameObject& object) {
  object.beingDestroyed_ = true;
  for (Transform* child : object.transform().children()) MarkBeingDestroyed(child->gameObject());
}

void ObjectLifecycle::RunDestroyHooks(GameObject& object) {
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    // Components that never awoke get no OnDestroy, which keeps the two hooks paired.
    if (c.awoken_) c.OnDestroy();
  }
  const std::vector<Transform*> children = object.transform().children();
  for (Transform* child : children) RunDestroyHooks(child->gameObject());
}

void ObjectLifecycle::FreeTree(GameObject& object) {
  for (Transform* child : object.transform().children()) {
    child->parent_ = nullptr;
    FreeTree(child->gameObject());
  }
  for (const auto& c : object.components_)
    if (c->startQueued_) std::erase(pendingStart_, c.get());
  objects_.Free(object);
}

}  // namespace engine
