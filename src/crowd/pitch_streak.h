#pragma once
#include "platform/core/component.h"

namespace tc {

// A pitch that climbs while a sound keeps coming soon after itself: soldiers added one after
// another pop higher and higher, and a pause brings the pop back down.
class PitchStreak : public engine::Component {
 public:
  float step = 0.05f;    // the rise from one play to the next
  int maxSteps = 12;     // the streak stops rising here
  float window = 0.6f;   // real seconds after a play within which the next one continues the streak

  // The pitch for a play now, counted as the streak's next.
  float Next();

 private:
  int count_ = 0;
  double last_ = 0.0;
};

}  // namespace tc
