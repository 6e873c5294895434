/*
 * Stores scene builders and holds at most one pending load, which a caller takes and builds
 * itself; nothing here runs a builder.
 */
#include "platform/core/scene_registry.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

void SceneRegistry::Register(int buildIndex, std::string name, std::function<void(World&)> build) {
  scenes_.push_back({buildIndex, std::move(name), std::move(build)});
}

void SceneRegistry::RequestLoad(int buildIndex) {
  // If an index was registered twice, the first entry wins.
  const auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const SceneEntry& s) { return s.index == buildIndex; });
  if (it == scenes_.end()) throw std::invalid_argument("no scene with build index " + std::to_string(buildIndex));
  // A later request replaces one that has not been taken yet.
  requested_ = static_cast<size_t>(it - scenes_.begin());
}

void SceneRegistry::RequestLoad(std::string_view name) {
  const auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const SceneEntry& s) { return s.name == name; });
  if (it == scenes_.end()) throw std::invalid_argument("no scene named \"" + std::string(name) + "\"");
  requested_ = static_cast<size_t>(it - scenes_.begin());
}

std::optional<SceneEntry> SceneRegistry::TakeRequested() {
  if (!requested_) return std::nullopt;
  // Clears the request while reading it, so each request is handed out once.
  const size_t index = *std::exchange(requested_, std::nullopt);
  return scenes_[index];
}

void SceneRegistry::RunStartupHooksOnce(World& world) {
  if (startupDone_) return;
  // Set before the hooks run, so a hook that leads back here does not start them again.
  startupDone_ = true;
  for (auto& hook : startupHooks_) hook(world);
}

}  // namespace engine
