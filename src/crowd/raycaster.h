#pragma once
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/physics/layer_mask.h"

namespace engine {
class Camera;
}

namespace tc {

class TerrainGenerator;

// Turns the player's finger into dig strokes: while the game is in play and the pointer is held,
// a ray from the camera through the pointer finds the ground, and each frame's hit is joined to
// the previous one so that a drag carves one continuous trench. Sits on the camera object.
class Raycaster : public engine::Component {
 public:
  engine::LayerMask raycasterMask = 0;       // layers the dig ray may hit
  std::int32_t holeRadius = 0;               // dig radius in cells, passed to every stroke
  engine::Ref<TerrainGenerator> terrainGenerator;

  // The finger is held on the ground in play, carving a stroke.
  bool isDigging() const;
  // Where the stroke has reached (the dig feedback follows it).
  glm::vec3 digPoint() const { return previousPos; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void ManageRaycasting();

  engine::Ref<engine::Camera> mainCamera;
  glm::vec3 previousPos{0.0f};
  bool previousPosSet = false;
};

}  // namespace tc
