#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/core/transform.h"

namespace engine {

class World;
struct TemplateRecipe;

// A scene object: name, tag, layer, active flag, transform and components. The world owns it;
// hold an ObjectRef (or a Ref to one of its components) across frames, never a pointer.
class GameObject {
 public:
  GameObject(World& world, ObjectRef self, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  World& world() const { return world_; }
  ObjectRef ref() const { return self_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  // Marked for destruction this frame (it still answers queries until the frame ends).
  bool isDestroyPending() const { return destroyPending_; }
  // Kept when a scene loads (its root was marked to survive).
  bool survivesSceneLoads() const { return persistent_; }

  // Adds a component; on a live active object its created and enabled hooks run at once.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& result = *component;
    Attach(std::move(component));
    return result;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> result;
    for (const auto& c : components_)
      if (auto* typed = dynamic_cast<T*>(c.get())) result.push_back(typed);
    return result;
  }
  // This object first, then its children depth first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* own = GetComponent<T>()) return own;
    for (Transform* child : transform_.children())
      if (auto* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> result;
    CollectInChildren(result, includeInactive);
    return result;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (auto* found = t->gameObject().GetComponent<T>()) return found;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // The template this object was made from (empty for objects built by hand).
  const std::shared_ptr<const TemplateRecipe>& recipe() const { return recipe_; }

 private:
  friend class World;
  friend class ObjectLifecycle;
  friend class Transform;
  friend class Component;

  void Attach(std::unique_ptr<Component> component);
  void ParentChanged(bool wasRoot);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& c : components_)
      if (auto* typed = dynamic_cast<T*>(c.get())) out.push_back(typed);
    for (Transform* child : transform_.children())
      child->gameObject().CollectInChildren(out, includeInactive);
  }

  World& world_;
  ObjectRef self_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool destroyPending_ = false;
  bool underConstruction_ = false;  // hooks wait until the builder is done
  bool persistent_ = false;         // survives scene loads
  bool beingDestroyed_ = false;     // its destruction hooks are running
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  std::shared_ptr<const TemplateRecipe> recipe_;
};

}  // namespace engine
