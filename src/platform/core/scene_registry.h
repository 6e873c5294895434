#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

// A scene: a builder registered under a build index and a name.
struct SceneEntry {
  int index;
  std::string name;
  std::function<void(World&)> build;
};

// The scenes a world can load, the load asked for, and the hooks that run before the first one.
class SceneRegistry {
 public:
  void Register(int buildIndex, std::string name, std::function<void(World&)> build);
  // Asks for the scene; an unknown one is a clear error.
  void RequestLoad(int buildIndex);
  void RequestLoad(std::string_view name);
  // The scene asked for since the last call, if any. A copy: registering more scenes (a builder
  // may) never touches it.
  std::optional<SceneEntry> TakeRequested();

  void AddStartupHook(std::function<void(World&)> hook) { startupHooks_.push_back(std::move(hook)); }
  // The startup hooks, the first time only.
  void RunStartupHooksOnce(World& world);

 private:
  std::vector<SceneEntry> scenes_;
  // An index, not a pointer: the list may grow while a load waits.
  std::optional<size_t> requested_;
  std::vector<std::function<void(World&)>> startupHooks_;
  bool startupDone_ = false;
};

}  // namespace engine
