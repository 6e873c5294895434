#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/world.h"

namespace tc {

// The game scene's name and build index: every reload (retry, next level) loads it anew.
inline constexpr const char* kGameSceneName = "Game";
inline constexpr int kGameSceneIndex = 0;
// The dig input's radius in cells: a trench comfortably wider than two soldiers side by side on
// the levels' grids.
inline constexpr std::int32_t kDigHoleRadius = 2;

// Registers every gameplay template under the name its users instantiate.
void RegisterGameTemplates(engine::World& world);
// Registers the game scene: the camera with the dig input, the terrain, the level spawner with the
// given level templates (in play order), the screens, the sound feedback and, in builds with the
// debugging tools, the Tester that raises the test events.
void RegisterGameScene(engine::World& world, std::vector<std::string> levelTemplates);

}  // namespace tc
