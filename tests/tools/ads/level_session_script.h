#pragma once
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>

#include "game/level_file.h"
#include "platform/core/json.h"

namespace tc::testing_support {

// Real seconds from tapping play to tapping the next level: every shipped solution wins well within
// it, the kit's pausing interstitials included.
inline constexpr double kSecondsToNextLevel = 28.0;
// Real seconds from tapping the next level to tapping play: an interstitial shown over the menu
// takes the touches until it has closed.
inline constexpr double kSecondsToPlay = 5.0;
inline constexpr double kSecondsPerLevel = kSecondsToNextLevel + kSecondsToPlay;

// A headless play script (60 frames a second) that plays the shipped levels in a row, each with its
// authored solution, for the given number of levels.
inline std::string LevelSessionScript(int levelCount) {
  constexpr double kFrameRate = 60.0;
  const std::vector<LevelDefinition> levels = LoadLevelFolder(std::filesystem::path(TC_ASSETS_DIR) / "levels");
  std::ostringstream script;
  long frame = 5;
  for (int n = 0; n < levelCount; ++n) {
    const LevelDefinition& level = levels[static_cast<size_t>(n) % levels.size()];
    script << engine::JsonText(engine::OrderedJson{{"frame", frame}, {"tap", "play"}}) << '\n';
    for (const SolutionStroke& stroke : level.solution) {
      engine::Json points = engine::Json::array();
      for (const glm::vec2& point : stroke) points.push_back({point.x, point.y});
      script << engine::JsonText(engine::OrderedJson{{"frame", frame + 3}, {"dig", points}}) << '\n';
    }
    frame += std::lround(kSecondsToNextLevel * kFrameRate);
    script << engine::JsonText(engine::OrderedJson{{"frame", frame}, {"tap", "nextLevel"}}) << '\n';
    frame += std::lround(kSecondsToPlay * kFrameRate);
  }
  return script.str();
}

}  // namespace tc::testing_support
