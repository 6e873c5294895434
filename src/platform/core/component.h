#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/event_connection.h"
#include "platform/core/routine.h"

namespace engine {

class GameObject;
class Transform;
class World;

// Behaviour attached to exactly one scene object. Every hook is optional; the world calls them in
// the order its frame loop documents (world.h).
class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  World& world() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Active in the hierarchy, enabled, and its enabled hook has run.
  bool isActiveAndEnabled() const { return enabledHookRan_; }

  // Runs the routine at once up to its first wait; the world resumes it after that. The routine
  // ends with this component's object.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  // Calls the handler when a named message reaches this component's object.
  void OnMessage(std::string name, std::function<void(const std::string&)> handler);

  // Keeps a subscription until this component goes away (events' Subscribe hands theirs here).
  void KeepConnection(EventConnection connection);

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void OnTriggerEnter(GameObject& /*other*/) {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class World;
  friend class GameObject;
  friend class ObjectLifecycle;
  friend class ObjectTable;
  friend void SendNamedMessage(GameObject& target, std::string_view name, const std::string& argument);

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enabledHookRan_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  size_t creationIndex_ = 0;  // its place in the world's creation-order list
  std::vector<std::pair<std::string, std::function<void(const std::string&)>>> messageHandlers_;
  std::vector<EventConnection> connections_;
};

}  // namespace engine
