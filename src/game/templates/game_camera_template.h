#pragma once
#include "platform/core/game_object.h"

namespace tc {

// The name the game registers the game camera template under.
inline constexpr const char* kGameCameraTemplate = "GameCamera";

// The game camera "Main Camera": tagged "MainCamera", high above the centre line and pitched down
// at the ground ahead, moved along the level's forward axis by its CameraController.
void BuildGameCameraTemplate(engine::GameObject& root);

}  // namespace tc
