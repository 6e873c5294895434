#pragma once
#include "game/level_file.h"
#include "platform/core/json.h"

namespace tc {

// Builds a level from its source: the grid layout, the pits dug in advance (strokes with a radius
// in cells), the objects and the solution. The ground is made solid, the pits are dug by the
// same strokes a finger would make, and the grids' saved state becomes the level's terrain.
// Throws LevelFileError naming the source and field.
LevelDefinition BuildLevel(const engine::Json& source, const std::string& sourceName);

}  // namespace tc
