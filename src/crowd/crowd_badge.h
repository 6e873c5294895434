#pragma once
#include <vector>

#include "crowd/top_bar.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class Text;
}

namespace tc {

class SoldiersParent;

// The crowd's count on a pill that floats over the crowd on the screen (on its object, a screen
// canvas's rectangle): centred on the soldiers and just above the far heads, pulsing when
// the count changes; hidden while there is no crowd to count. It stays below the top bar.
class CrowdBadge : public engine::Component {
 public:
  engine::Ref<engine::Text> countText;
  float headHeight = 0.35f;   // world units from a soldier's centre to the top of its head
  float gap = 12.0f;          // canvas units between the heads and the pill
  float peakScale = 1.2f;
  float pulseSeconds = 0.15f;

  // The soldiers counted: the crowd's children not on their way out.
  static int CountOf(const SoldiersParent& crowd);
  int shownCount() const { return shown_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Ref<SoldiersParent> crowd_;
  std::vector<float> xs_, ys_;  // the heads on the screen, kept between frames
  TopBar bar_;
  int shown_ = -1;
  float pulse_ = 1e9f;
};

}  // namespace tc
