#pragma once
#include "platform/core/component.h"

namespace tc {

// A companion on another panel: showing that panel to a new player starts the tutorial's first
// step on the tutorial panel.
class GuidePanel1 : public engine::Component {
 protected:
  void OnEnable() override;
};

}  // namespace tc
