#pragma once
#include "platform/core/component.h"
#include "platform/core/world.h"

namespace engine {

// A burst of particles on its object (confetti, a splash). Drawing comes with the window; the
// model keeps when it was last played, so game code and tests can tell whether it is playing.
class ParticleSystem : public Component {
 public:
  float duration = 1.0f;  // game seconds one play lasts
  bool playOnEnable = false;  // an effect object shown by activating it plays at once

  // Starts the burst again from its beginning.
  void Play() {
    playedAt_ = world().time().time;
    ++playCount_;
  }
  bool isPlaying() const { return playCount_ > 0 && world().time().time - playedAt_ < duration; }
  // Plays since the object was made.
  int playCount() const { return playCount_; }

 protected:
  void OnEnable() override {
    if (playOnEnable) Play();
  }

 private:
  double playedAt_ = 0.0;
  int playCount_ = 0;
};

}  // namespace engine
