#pragma once
#include "platform/core/input.h"
#include "platform/core/math.h"

namespace tc {

// Where the level editor looks from: the ground point at the middle of the view and the camera's
// height over the ground, the camera looking steeply down (more of a plan than the game's view,
// so that placing and digging land where they are aimed). W and S or the up and down
// arrows move the view along the level, the left and right arrows across it, each step a part of
// the height so that a step looks the same at every zoom; PageDown rises (sees more of a wide
// level) and PageUp comes down, within a range the ground still reads at.
class EditorViewpoint {
 public:
  static constexpr float kLowest = 6.0f;
  static constexpr float kHighest = 64.0f;
  static constexpr float kPitchDegrees = 67.0f;
  static constexpr float kFieldOfView = 60.0f;

  void Frame(const engine::Input& input);

  glm::vec2 focus() const { return focus_; }
  float height() const { return height_; }
  // Where the camera stands for the focus to lie at the middle of the view.
  glm::vec3 CameraPosition() const;

 private:
  glm::vec2 focus_{0.0f, 4.0f};
  float height_ = 16.0f;
};

}  // namespace tc
