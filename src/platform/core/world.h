#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/device.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/named_message.h"
#include "platform/core/object_lifecycle.h"
#include "platform/core/object_table.h"
#include "platform/core/preferences.h"
#include "platform/core/random.h"
#include "platform/core/resources.h"
#include "platform/core/routine.h"
#include "platform/core/scene_registry.h"
#include "platform/core/scheduler.h"
#include "platform/core/static_event.h"
#include "platform/core/template_recipe.h"
#include "platform/core/time.h"
#include "platform/core/tween.h"

namespace engine {

// Where Instantiate puts a new tree: a world placement (optionally under a parent, keeping the
// world placement) or, with local set, a placement relative to the parent.
struct Placement {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  GameObject* parent = nullptr;
  bool local = false;
};

// One body entering one trigger, reported by the physics after a step.
struct TriggerContact {
  ObjectRef body;
  ObjectRef trigger;
};

// The physics behind the fixed step: one simulation step, then the trigger contacts that began.
class PhysicsSimulation {
 public:
  virtual ~PhysicsSimulation() = default;
  virtual void Simulate(float dt) = 0;
  virtual std::vector<TriggerContact> TakeTriggerEnters() = 0;
  // Whether a taken contact is still to be delivered: an earlier trigger hook of the same step
  // may have disabled one of its shapes, and a disabled shape reports nothing.
  virtual bool StillReports(const TriggerContact& /*contact*/) const { return true; }
};

// Draws a frame (a window or an offscreen target).
class FrameRenderer {
 public:
  virtual ~FrameRenderer() = default;
  virtual void Draw(World& world) = 0;
  // The frame drawn last is on the screen: time for work that need not hold it up.
  virtual void FrameShown() {}
};

// The engine: every object, the frame loop, scenes, templates, time, input, preferences and the
// rest of what a game sees. One world is current at a time; handles resolve against it.
// A facade: the object table, the object lifecycle, the scheduler, the scene registry and the
// native message queue each keep their own concern; the frame order is written here, in Step.
//
// One frame (Step), in this order:
//  1. apply a pending scene load;
//  2. pump the native layer and deliver its queued messages, in arrival order;
//  3. start hooks of components that have not started yet;
//  4. physics: while accumulated game time >= the fixed step: physics-step hooks, one
//     simulation step, then trigger-entered hooks for the contacts that began in it;
//  5. per-frame steps, in creation order;
//  6. waiting routines and tweens whose wait is over, in start order;
//  7. draw;
//  8. end of frame: destroy what is marked, write changed preferences.
class World {
 public:
  struct Settings {
    std::uint64_t seed = 1;
    Device device{};
    Resources resources{};
    std::shared_ptr<Preferences> preferences = std::make_shared<Preferences>();
  };

  World() : World(Settings{}) {}
  explicit World(Settings settings);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();
  static World* CurrentOrNull();

  // ---- objects
  // A new empty object, live at once (under a parent when given).
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  // Builds the named template, places it, applies the configure step, then runs the created and
  // enabled hooks of the whole tree (parent before children) before it returns.
  GameObject& Instantiate(std::string_view templateName, const Placement& placement,
                          const TemplateConfigure& configure = {});
  // The same at the placement the template itself gives its root.
  GameObject& Instantiate(std::string_view templateName, const TemplateConfigure& configure = {});
  // A copy of a live object, made from its template and authored values.
  GameObject& Instantiate(const GameObject& original, const Placement& placement);
  // Marks the object (and its subtree) for destruction at the end of the frame, or after the
  // delay in game seconds.
  void Destroy(GameObject& object, float delaySeconds = 0.0f);
  void DontDestroyOnLoad(GameObject& object);
  GameObject* Resolve(ObjectRef ref) const;

  // ---- finding (active objects only, in hierarchy order)
  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
  template <class T>
  T* FindObjectOfType() const {
    T* found = nullptr;
    objects_.VisitActive([&](GameObject& o) {
      if (!found) found = o.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> all;
    objects_.VisitActive([&](GameObject& o) {
      for (T* c : o.GetComponents<T>()) all.push_back(c);
      return true;
    });
    return all;
  }
  // Root objects of the scene, then the surviving ones, in creation order.
  std::vector<GameObject*> Roots() const;

  // ---- templates
  void RegisterTemplate(std::string name, TemplateBuilder builder);
  bool HasTemplate(std::string_view name) const;

  // ---- scenes
  void RegisterScene(int buildIndex, std::string name, std::function<void(World&)> build);
  // Takes effect at the start of the next frame.
  void LoadScene(int buildIndex);
  void LoadScene(std::string_view name);
  const std::string& activeSceneName() const { return activeSceneName_; }
  // Scene loads applied so far (the app tells a frame that loaded one from a slow played frame).
  std::uint64_t scenesLoaded() const { return scenesLoaded_; }
  StaticEvent<const std::string&> sceneLoaded;

  // Runs once, before the first scene loads (the ad kit's automatic start, for example).
  void AddStartupHook(std::function<void(World&)> hook);

  // ---- messages
  // Calls the named handler of every component of the object; an unknown name does nothing.
  void SendMessage(GameObject& target, std::string_view name, const std::string& argument = {});
  // Queues a message from the native layer for the object with that name (delivered in step 2).
  void PostNativeMessage(std::string objectName, std::string name, std::string argument);

  // ---- routines and tweens
  RoutineId StartRoutine(Component& owner, Routine routine);
  void StopRoutine(RoutineId id);
  void StopRoutinesOf(const Component& owner);
  // Calls the action after the delay in game seconds, unless the owner is gone by then.
  TweenId DelayedCall(GameObject& owner, float seconds, std::function<void()> action);
  TweenId MoveLocalY(GameObject& target, float y, float duration, TweenEase ease = TweenEase::OutQuad);
  TweenId Move(GameObject& target, glm::vec3 position, float duration, std::function<void()> onComplete = {},
               TweenEase ease = TweenEase::OutQuad);

  // ---- the frame
  // One frame of the given real duration.
  void Step(float realDeltaSeconds);
  // Calls every component's pause or quit hook (and flushes the preferences).
  void Pause(bool paused);
  void Quit();

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Input& input() { return input_; }
  Random& random() { return random_; }
  Device& device() { return device_; }
  Resources& resources() { return resources_; }
  Preferences& prefs() { return *preferences_; }
  const Preferences& prefs() const { return *preferences_; }

  void SetPhysics(PhysicsSimulation* physics) { physics_ = physics; }
  PhysicsSimulation* physics() const { return physics_; }
  void SetRenderer(FrameRenderer* renderer) { renderer_ = renderer; }
  FrameRenderer* renderer() const { return renderer_; }
  void SetNativePump(std::function<void()> pump) { nativePump_ = std::move(pump); }

  // Number of live objects (tests and diagnostics).
  int objectCount() const { return objects_.count(); }

 private:
  friend class GameObject;
  friend class Component;
  friend class Assembly;

  GameObject& NewObject(std::string name, GameObject* parent);
  GameObject& Build(std::string_view templateName, const Placement* placement, const TemplateConfigure& configure);
  void Place(GameObject& root, const Placement& placement);
  void Reparented(GameObject& object, bool wasRoot);

  void ApplyPendingScene();
  void DeliverNativeMessages();
  void RunPhysics();
  void RunUpdates();
  void DispatchTrigger(const TriggerContact& contact);
  void EndFrame();

  Time time_;
  ObjectTable objects_;
  ObjectLifecycle lifecycle_{objects_, time_};
  Scheduler scheduler_{time_, objects_};
  SceneRegistry scenes_;
  NativeMessageQueue nativeMessages_;
  std::map<std::string, TemplateBuilder, std::less<>> templates_;
  std::string activeSceneName_;
  std::uint64_t scenesLoaded_ = 0;
  double fixedAccumulator_ = 0.0;

  Input input_;
  Random random_;
  Device device_;
  Resources resources_;
  std::shared_ptr<Preferences> preferences_;
  PhysicsSimulation* physics_ = nullptr;
  FrameRenderer* renderer_ = nullptr;
  std::function<void()> nativePump_;
  World* previousCurrent_ = nullptr;
};

// While an Assembly lives, objects made and components added wait with their created and enabled
// hooks; they run, parent first, when it ends, as they do for a template's tree. Lets a scene
// builder or a test set a component's fields before the component wakes up.
class Assembly {
 public:
  explicit Assembly(World& world) : world_(world) { world_.lifecycle_.BeginConstruction(); }
  ~Assembly() { world_.lifecycle_.EndConstruction(); }
  Assembly(const Assembly&) = delete;
  Assembly& operator=(const Assembly&) = delete;

 private:
  World& world_;
};

}  // namespace engine
