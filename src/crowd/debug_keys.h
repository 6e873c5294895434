#pragma once
#include "platform/core/component.h"

namespace tc {

// Desktop shortcuts for whoever debugs a level: C finishes it with three stars, whatever the state,
// and D doubles the crowd. Only the debugging build places it in the game scene.
class DebugKeys : public engine::Component {
 protected:
  void Update() override;
};

}  // namespace tc
