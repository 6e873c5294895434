#pragma once
#include "platform/core/game_object.h"
#include "terrain/terrain_layout.h"

namespace tc {

// The land around a level's diggable ground, for the eye only: grass banks level with the field
// out to the haze on every side, a raised darker edge along the field's sides, and trees and
// rocks scattered beyond it. Nothing of it collides or takes part in play.
void BuildScenery(engine::GameObject& parent, const TerrainLayout::Extent& ground);

}  // namespace tc
