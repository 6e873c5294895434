#pragma once
#include <cstdint>

namespace engine {

class GameObject;

// A handle to a scene object: a slot plus the generation it was issued for. Once the object is
// really destroyed (end of the frame of its destruction) the slot's generation moves on and the
// handle reads empty, even if the slot is reused.
class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(std::uint32_t slot, std::uint32_t generation) : slot_(slot), generation_(generation) {}

  // The object, or nullptr once it is gone (or for a default handle).
  GameObject* get() const;
  // The object; an empty handle here is a mistake, reported with its slot and generation.
  GameObject* operator->() const;
  explicit operator bool() const { return get() != nullptr; }

  std::uint32_t slot() const { return slot_; }
  std::uint32_t generation() const { return generation_; }
  bool operator==(const ObjectRef&) const = default;
  // Stops with a message naming the handle, which reads empty.
  [[noreturn]] void FailEmpty(const char* what) const;

 private:
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;  // 0 never names a live object
};

}  // namespace engine
