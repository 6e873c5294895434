#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {
class Image;
}

namespace tc {

// Shows a new player how to dig: on the first level, while play is on and until the first touch
// of the ground, a hand slides up the screen from the crowd, over and over. Once the player has
// dug it is gone for that play.
class DragHint : public engine::Component {
 public:
  engine::Ref<engine::Image> hand;
  glm::vec2 from{0.0f};            // the hand's anchored position where a slide starts
  glm::vec2 to{0.0f};              // and where it ends
  float slideSeconds = 1.2f;       // one slide, fading in and out at its ends
  float pauseSeconds = 0.4f;       // hidden between two slides

  // Whether the hand is being shown.
  bool showing() const { return showing_; }

 protected:
  void Update() override;

 private:
  bool dug_ = false;
  bool showing_ = false;
  float clock_ = 0.0f;
};

}  // namespace tc
