#pragma once
#include "platform/core/component.h"

namespace tc {

// A one-shot effect (a death splash) that removes itself a while after it is shown, so that
// effects detached from dead soldiers do not pile up in the scene.
class EffectLifetime : public engine::Component {
 public:
  float seconds = 1.0f;  // how long it shows once activated

 protected:
  void OnEnable() override;
};

}  // namespace tc
