#pragma once
#include <string>
#include <vector>

#include "game/level_file.h"
#include "platform/core/world.h"

namespace tc {

// Registers one template per level ("Level:" and the level's name), in play order, and returns
// their names for the level spawner. Each builds the level's root with its Level component and
// places the level's objects under it.
std::vector<std::string> RegisterLevelTemplates(engine::World& world, const std::vector<LevelDefinition>& levels);

}  // namespace tc
