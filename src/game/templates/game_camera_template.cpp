#include "game/templates/game_camera_template.h"

#include "crowd/camera_controller.h"
#include "platform/core/math.h"
#include "platform/render/camera.h"

namespace tc {
namespace {

// The editor values of the game camera, in one place.
struct GameCameraValues {
  // On the centre line, where the final run gathers the crowd.
  float x = 0.0f;
  // High enough to see the whole trench width of a level (three grids) in portrait.
  float height = 12.0f;
  // Pitched down so that the view's centre meets the ground about 5 units ahead, where the
  // controller keeps the leading soldier.
  float pitchDegrees = 67.0f;
  float fieldOfView = 60.0f;
  // A tenth of the gap per frame: smooth at 60 frames per second, yet it keeps up with a run.
  float moveSpeed = 0.1f;
};

}  // namespace

void BuildGameCameraTemplate(engine::GameObject& root) {
  const GameCameraValues values;
  root.SetName("Main Camera");
  root.SetTag("MainCamera");
  root.transform().SetPosition({values.x, values.height, -CameraController::kDistance});
  root.transform().SetRotation(glm::angleAxis(glm::radians(values.pitchDegrees), glm::vec3(1.0f, 0.0f, 0.0f)));
  root.AddComponent<engine::Camera>().fieldOfView = values.fieldOfView;
  root.AddComponent<CameraController>().moveSpeed = values.moveSpeed;
}

}  // namespace tc
