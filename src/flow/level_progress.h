#pragma once
#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace tc {

// Fills the game screen's progress bar with how far the crowd has come: from where its leading
// soldier stood when the level appeared to the bonus tower, past the castle on the way. The bar
// never goes back, so losing the soldiers in front does not undo the way made.
class LevelProgress : public engine::Component {
 public:
  // The share of the way made, 0 to 1.
  float progress() const { return progress_; }

 protected:
  void Update() override;

 private:
  engine::ObjectRef crowd_;
  float startZ_ = 0.0f;
  float progress_ = 0.0f;
};

}  // namespace tc
