#pragma once
#include <cstdint>

#include "platform/core/component.h"

namespace tc {

// Makes the game screen's coin counter pulse (up to `peakScale` and back, over real seconds) each
// time the balance rises while it shows.
class CoinCounterPulse : public engine::Component {
 public:
  float peakScale = 1.15f;
  float seconds = 0.2f;

 protected:
  void Start() override;
  void Update() override;

 private:
  std::int32_t shownCoins = 0;
  float elapsed = 1e9f;  // past the end: at rest
};

}  // namespace tc
