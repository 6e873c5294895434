#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/layer_mask.h"

namespace tc {

// An enemy's senses: the nearest soldier within its detection radius.
class EnemyDetection : public engine::Component {
 public:
  engine::LayerMask soldiersMask = 0;  // layers on which soldier bodies lie
  float detectionRadius = 0.0f;

  // The nearest soldier within detectionRadius, or nullptr.
  engine::Transform* GetTarget();

 private:
  std::vector<engine::Ref<engine::Collider>> nearby_;  // reused by every search
};

}  // namespace tc
