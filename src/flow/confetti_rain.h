#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/random.h"
#include "platform/core/ref.h"

namespace engine {
class Image;
}

namespace tc {

// Confetti over a screen: on Play, paper pieces in the game's colours fall from above its
// rectangle, swaying and spinning, for `seconds` (real time, so a paused game still shows it) and
// fade out at the end. The pieces are pictures of its object that take no touches; they are made
// on the first play and reused.
class ConfettiRain : public engine::Component {
 public:
  int count = 70;
  float seconds = 2.8f;
  float fadeSeconds = 0.5f;
  glm::vec2 pieceSize{22.0f, 34.0f};  // canvas units

  void Play();
  bool isPlaying() const { return elapsed_ < seconds; }

 protected:
  void Update() override;

 private:
  struct Piece {
    engine::Ref<engine::Image> image;
    glm::vec2 start{0.0f};
    float fall = 0.0f;       // canvas units per second
    float sway = 0.0f;       // canvas units either side
    float swayRate = 0.0f;   // radians per second
    float spinRate = 0.0f;   // radians per second
    float phase = 0.0f;
  };

  void MakePieces();
  void Place(float time);

  std::vector<Piece> pieces_;
  engine::Random random_{7};
  float elapsed_ = 1e9f;
};

}  // namespace tc
