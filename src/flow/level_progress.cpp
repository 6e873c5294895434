#include "flow/level_progress.h"

#include <algorithm>
#include <optional>

#include "flow/core/game_flow.h"
#include "flow/ui_manager.h"
#include "platform/core/world.h"

namespace tc {
namespace {

// The z of the soldier furthest ahead, or nothing when the crowd is empty.
std::optional<float> LeaderZ(const engine::GameObject& crowd) {
  std::optional<float> best;
  for (const engine::Transform* soldier : crowd.transform().children())
    best = std::max(best.value_or(soldier->position().z), soldier->position().z);
  return best;
}

}  // namespace

void LevelProgress::Update() {
  engine::GameObject* crowd = crowd_.get();
  if (!crowd) {
    // A new level brings a new crowd root: the way is measured from where it starts.
    crowd = world().Find("Soldiers Parent");
    const std::optional<float> start = crowd ? LeaderZ(*crowd) : std::nullopt;
    if (!start) return;
    crowd_ = crowd->ref();
    startZ_ = *start;
    progress_ = 0.0f;
  }
  const engine::GameObject* tower = world().Find("Tower");
  const std::optional<float> leader = LeaderZ(*crowd);
  if (tower && leader && tower->transform().position().z > startZ_) {
    const float way = (*leader - startZ_) / (tower->transform().position().z - startZ_);
    progress_ = std::max(progress_, std::clamp(way, 0.0f, 1.0f));
  }
  if (GameFlow::IsGame() || GameFlow::IsLevelComplete()) UIManager::updateProgressBarDelegate.Raise(progress_);
}

}  // namespace tc
