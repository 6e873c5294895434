/*
 * Enabling the object schedules its own destruction `seconds` later.
 */
#include "crowd/effect_lifetime.h"

#include "platform/core/world.h"

namespace tc {

void EffectLifetime::OnEnable() { world().Destroy(gameObject(), seconds); }

}  // namespace tc
