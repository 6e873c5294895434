#pragma once
#include "platform/core/game_object.h"

namespace tc {

// The name the game registers the crowd root template under.
inline constexpr const char* kSoldiersParentTemplate = "SoldiersParent";

// The crowd root "Soldiers Parent", without soldiers: each level places its first soldiers under it.
void BuildSoldiersParentTemplate(engine::GameObject& root);

}  // namespace tc
