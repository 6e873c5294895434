/*
 * Scales speed to the Motion blend: 1.5 gives 0.5, 3 or more gives 1.
 */
#include "crowd/enemy_animator.h"

#include <algorithm>

namespace tc {

void EnemyAnimator::ManageAnimation(float velocity) {
  animator->SetFloat("Motion", std::clamp(velocity / 3.0f, 0.0f, 1.0f));
}

}  // namespace tc
