#pragma once
#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/world.h"

namespace engine {

// A burst of particles on its object (confetti, a splash): small cubes thrown up and out from
// the object's position that fall and shrink away over the duration. The model keeps when it was
// last played, so game code and tests can tell whether it is playing; drawing reads the rest.
class ParticleSystem : public Component {
 public:
  float duration = 1.0f;  // game seconds one play lasts
  bool playOnEnable = false;  // an effect object shown by activating it plays at once
  int count = 12;              // cubes per burst
  float size = 0.08f;          // a cube's side at the start, world units
  float speed = 2.0f;          // how fast the cubes fly out, world units per second
  float gravity = 9.0f;        // how fast they fall back, world units per second squared
  glm::vec4 color{1.0f};
  bool multicolor = false;     // every cube its own bright hue (confetti) instead of the colour

  // Starts the burst again from its beginning.
  void Play() {
    playedAt_ = world().time().time;
    ++playCount_;
  }
  bool isPlaying() const { return playCount_ > 0 && world().time().time - playedAt_ < duration; }
  // Plays since the object was made.
  int playCount() const { return playCount_; }
  // Game time of the latest play.
  double playedAt() const { return playedAt_; }

 protected:
  void OnEnable() override {
    if (playOnEnable) Play();
  }

 private:
  double playedAt_ = 0.0;
  int playCount_ = 0;
};

}  // namespace engine
