#include "game/templates/game_camera_template.h"

#include "crowd/camera_controller.h"
#include "crowd/camera_shake.h"
#include "game/templates/game_camera_view.h"
#include "platform/core/math.h"
#include "platform/render/camera.h"

namespace tc {

void BuildGameCameraTemplate(engine::GameObject& root) {
  const GameCameraView& view = kGameCameraView;
  root.SetName("Main Camera");
  root.SetTag("MainCamera");
  root.transform().SetPosition({view.x, view.height, -CameraController::kDistance});
  root.transform().SetRotation(glm::angleAxis(glm::radians(view.pitchDegrees), glm::vec3(1.0f, 0.0f, 0.0f)));
  root.AddComponent<engine::Camera>().fieldOfView = view.fieldOfView;
  root.AddComponent<CameraController>().moveSpeed = view.moveSpeed;
  // After the controller, so the shake sits on top of this frame's follow.
  auto& shake = root.AddComponent<CameraShake>();
  shake.amplitude = view.shakeAmplitude;
  shake.seconds = view.shakeSeconds;
}

}  // namespace tc
