#pragma once
#include "platform/core/object_ref.h"

namespace engine {

// A handle to a component. Components live exactly as long as their object, so the handle reads
// empty as soon as the owning object's handle does; the pointer is never touched after that.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* component);  // NOLINT: implicit, like a pointer
  Ref(std::nullptr_t) {}

  T* get() const { return owner_.get() ? component_ : nullptr; }
  // The component; an empty handle here is a mistake, reported with its slot and generation.
  T* operator->() const { return &**this; }
  T& operator*() const {
    T* component = get();
    if (!component) owner_.FailEmpty("a component");
    return *component;
  }
  explicit operator bool() const { return get() != nullptr; }
  ObjectRef owner() const { return owner_; }
  bool operator==(const Ref& other) const { return owner_ == other.owner_ && component_ == other.component_; }

 private:
  ObjectRef owner_;
  T* component_ = nullptr;
};

}  // namespace engine

#include "platform/core/game_object.h"

template <class T>
engine::Ref<T>::Ref(T* component)
    : owner_(component ? component->gameObject().ref() : ObjectRef{}), component_(component) {}
